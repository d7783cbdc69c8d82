// ipFlt2Meta (the Qt half's part): runs an installed import filter and
// records its picture into a metafile of the library's own, which starts
// with the window set-up of the filter's bounding box. The filter's answer
// is not trusted: a handle that is neither a block of metafile bits the
// metafile parser accepts nor a metafile handle, or a bounding box a
// metafile cannot hold, makes the import fail as the filter's failure.
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "frame/guard.h"
#include "frame/handles.h"
#include "mirv32.h"
#include "mirv32_filter.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metafile.h"
#include "platform/held_file.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/ui/wait_cursor.h"
#include "qt_half/qt_calls.h"

namespace {

// The filter library with its entry points, unloaded with the object.
struct LoadedFilter {
    platform::Module module;
    IPFILTERIMPORT import = nullptr;
};

std::optional<LoadedFilter> load_filter(const char* path, int& error) {
    std::optional<platform::Module> module =
        path && *path ? platform::Module::load(path) : std::nullopt;
    error = IPE_NOFILTER;
    if (!module) return std::nullopt;
    void* import = module->symbol("ImportGR");
    if (!import) import = module->symbol("ImportGr");
    if (!import || !module->symbol("GetFilterInfo")) return std::nullopt;
    error = 0;
    return LoadedFilter{std::move(*module), reinterpret_cast<IPFILTERIMPORT>(import)};
}

// A memory context compatible with the display, deleted with the object.
struct MemoryContext {
    HDC dc = CreateCompatibleDC(nullptr);
    MemoryContext() = default;
    MemoryContext(const MemoryContext&) = delete;
    MemoryContext& operator=(const MemoryContext&) = delete;
    ~MemoryContext() {
        if (dc) DeleteDC(dc);
    }
};

// The filter's metafile: made from a block of bits (freed here), or the
// handle itself. Null when the handle is neither.
HMETAFILE metafile_from(void* handle) {
    if (reinterpret_cast<std::uintptr_t>(handle) < 0x10000) return nullptr;
    if (GetMetaFileBitsEx(static_cast<HMETAFILE>(handle), 0, nullptr) != 0)
        return static_cast<HMETAFILE>(handle);
    if (!platform::is_global_block(handle)) return nullptr;
    HMETAFILE metafile = nullptr;
    const std::size_t size = GlobalSize(handle);
    const void* bits = GlobalLock(handle);
    if (bits && size > 0 && size <= std::numeric_limits<UINT>::max())
        metafile = SetMetaFileBitsEx(static_cast<UINT>(size), static_cast<const BYTE*>(bits));
    GlobalUnlock(handle);
    GlobalFree(handle);
    return metafile;
}

bool fits_short(std::int64_t v) {
    return v >= std::numeric_limits<SHORT>::min() && v <= std::numeric_limits<SHORT>::max();
}

// A box whose corners and extents a metafile's 16-bit window records hold,
// and that is not empty.
bool usable_box(const IPFILTERPICTURE& p) {
    const std::int64_t width = std::int64_t{p.right} - p.left;
    const std::int64_t height = std::int64_t{p.bottom} - p.top;
    return fits_short(p.left) && fits_short(p.top) && fits_short(p.right) && fits_short(p.bottom) &&
           fits_short(width) && fits_short(height) && width != 0 && height != 0;
}

// The filter's picture played into a new metafile at its bounding box.
HMETAFILE rerecord(HMETAFILE filtered, const IPFILTERPICTURE& picture) {
    HDC recording = CreateMetaFileA(nullptr);
    if (!recording) return nullptr;
    SetMapMode(recording, MM_ANISOTROPIC);
    SetWindowExtEx(recording, picture.right - picture.left, picture.bottom - picture.top, nullptr);
    SetWindowOrgEx(recording, picture.left, picture.top, nullptr);
    PlayMetaFile(recording, filtered);
    return CloseMetaFile(recording);
}

void fill_info(const IPFILTERPICTURE& picture, IPPICTUREINFO* info) {
    if (!info) return;
    info->left = static_cast<SHORT>(picture.left);
    info->top = static_cast<SHORT>(picture.top);
    info->right = static_cast<SHORT>(picture.right);
    info->bottom = static_cast<SHORT>(picture.bottom);
    info->inch = picture.inch;
    std::memset(info->reserved, 0, sizeof info->reserved);
}

IPRESULT run_filter(const char* fileName, const char* filterPath, IPPICTUREINFO* info) {
    if (!fileName || !platform::regular_file_exists(fileName)) return IPE_OPEN;
    // A full path too long for the filter's 128 bytes is passed as the
    // name of a descriptor held open on the file: cutting it would name
    // another file.
    std::string full = platform::full_path(fileName);
    IPFILTERFILESPEC spec{};
    std::optional<platform::HeldFile> held;
    if (full.size() >= sizeof spec.path) {
        held.emplace(full);
        if (!held->is_open()) return IPE_OPEN;
        full = held->name();
    }
    int error = 0;
    std::optional<LoadedFilter> filter = load_filter(filterPath, error);
    if (!filter) return error;
    MemoryContext context;
    std::memcpy(spec.path, full.c_str(), full.size() + 1);
    IPFILTERPICTURE picture{};
    if (filter->import(context.dc, &spec, &picture, nullptr) != 0) return IPE_FILTER;
    HMETAFILE filtered = metafile_from(picture.handle);
    if (!filtered) return IPE_FILTER;
    HMETAFILE result = usable_box(picture) ? rerecord(filtered, picture) : nullptr;
    DeleteMetaFile(filtered);
    if (!result) return IPE_FILTER;
    fill_info(picture, info);
    return mirv::result_of(result);
}

}  // namespace

IPRESULT mirv::qt::filter_to_metafile(const char* fileName, const char* filterPath,
                                      IPPICTUREINFO* info) {
    return mirv::guarded<IPRESULT>(IPE_FILTER, [&] {
        platform::ui::WaitCursor wait;
        return run_filter(fileName, filterPath, info);
    });
}
