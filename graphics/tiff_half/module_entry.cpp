// The entry of the module mirv32tf.so: it keeps the library's calls and
// hands out its table. Only this function is exported.
#include "frame/frame_calls.h"
#include "tiff_half.h"

// The entry's type is the one the library's module loader calls.
extern "C" __attribute__((visibility("default"))) const void* mirv32tf_table(
    const mirv::FrameCalls* calls) {
    mirv::use_frame_calls(calls);
    return mirv::tiff::linked_table();
}
