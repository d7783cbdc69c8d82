// The WMF reader over arbitrary file contents, and every metafile it
// accepts rendered into a small bitmap.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memory_file.h"
#include "mirv32.h"
#include "offscreen_gui.h"
#include "picture_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    file.fill(data, size);
    IPPICTUREINFO info{};
    IPRESULT r = ipWmf2Meta(file.path.c_str(), 0, nullptr, &info);
    if (fuzz::is_failure(r)) return 0;
    fuzz::check_rendering(reinterpret_cast<HMETAFILE>(r), info);
    return 0;
}
