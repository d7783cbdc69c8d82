// The filter's entry points: ImportGR reads an HP-GL or HP-GL/2 plotter file
// and hands back its drawing as metafile bits in a global memory block.
#include <cstring>

#include "convert.h"
#include "file_bytes.h"
#include "mirv32_filter.h"

namespace {

constexpr WORD kSuccess = 0;
constexpr WORD kFailure = 1;

bool path_is_terminated(const IPFILTERFILESPEC& file) {
    return std::memchr(file.path, '\0', sizeof file.path) != nullptr;
}

HGLOBAL global_copy(const std::vector<std::uint8_t>& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return nullptr;
    void* p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

}  // namespace

MIRV32_FILTER_EXPORT WORD ImportGR(HDC, IPFILTERFILESPEC* file, IPFILTERPICTURE* picture, void*) {
    if (!file || !picture || !path_is_terminated(*file)) return kFailure;
    try {
        auto bytes = hpgl::read_file_bytes(file->path);
        if (!bytes) return kFailure;
        auto converted = hpgl::convert(*bytes);
        if (!converted) return kFailure;
        HGLOBAL block = global_copy(converted->metafile);
        if (!block) return kFailure;
        picture->handle = block;
        picture->left = converted->layout.left;
        picture->top = converted->layout.top;
        picture->right = converted->layout.right;
        picture->bottom = converted->layout.bottom;
        picture->inch = converted->layout.inch;
        return kSuccess;
    } catch (...) {
        return kFailure;  // out of memory: nothing is handed over
    }
}

MIRV32_FILTER_EXPORT WORD GetFilterInfo(short, char*, void**, void**) { return 0; }
