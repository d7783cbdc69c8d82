// The entry of the module mirv32qt.so: it keeps the library's calls and
// hands out its table. Only this function is exported.
#include "frame/frame_calls.h"
#include "qt_half.h"

// The entry's type is the one the library's module loader calls.
extern "C" __attribute__((visibility("default"))) const void* mirv32qt_table(
    const mirv::FrameCalls* calls) {
    mirv::use_frame_calls(calls);
    return mirv::qt::linked_table();
}
