// The plotter-file filter's converter over arbitrary bytes: what it hands
// back must be metafile bits that the GDI layer accepts, inside 16 bits.
#include <cstdint>
#include <cstdlib>

#include "convert.h"
#include "platform/gdi/metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto picture = hpgl::convert({data, size});
    if (!picture) return 0;
    const hpgl::PictureLayout& l = picture->layout;
    if (l.left > l.right || l.top > l.bottom || l.right - l.left > 32767 ||
        l.bottom - l.top > 32767 || l.inch == 0)
        std::abort();
    HMETAFILE mf =
        SetMetaFileBitsEx(static_cast<UINT>(picture->metafile.size()), picture->metafile.data());
    if (!mf) std::abort();
    DeleteMetaFile(mf);
    return 0;
}
