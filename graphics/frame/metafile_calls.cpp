// The exported metafile converters. The Qt half does their work; a failure
// is shown here, as every converter's is. Without the Qt half (a broken
// installation, said on stderr) they fail with code 14.
#include "handles.h"
#include "metafiles.h"
#include "qt_half_loader.h"

extern "C" IPRESULT ipWmf2Meta(const char* fileName, DWORD flags, IPCALLBACK, IPPICTUREINFO* info) {
    // With no Qt half the result is IPE_MEMORY; any error, that one included, goes through
    // import_failure, which shows it and answers 0 with IP_SHOWERROR.
    const mirv::QtHalf* qt = mirv::qt_half();
    IPRESULT r = qt ? qt->wmf_to_metafile(fileName, info) : IPRESULT{IPE_MEMORY};
    return mirv::is_error(r) ? mirv::import_failure(static_cast<int>(r), flags) : r;
}

extern "C" IPRESULT ipDxf2Meta(const char* fileName, DWORD flags, IPCALLBACK callback,
                               IPPICTUREINFO* info) {
    const mirv::QtHalf* qt = mirv::qt_half();
    // The Qt half gets the flags and the callback, and its result is returned unchanged;
    // import_failure here covers only the missing Qt half.
    return qt ? qt->dxf_to_metafile(fileName, flags, callback, info)
              : mirv::import_failure(IPE_MEMORY, flags);
}

extern "C" IPRESULT ipFlt2Meta(const char* fileName, const char* filterPath, DWORD flags,
                               IPCALLBACK, IPPICTUREINFO* info) {
    const mirv::QtHalf* qt = mirv::qt_half();
    // The callback is not passed on; errors are handled as in ipWmf2Meta.
    IPRESULT r = qt ? qt->filter_to_metafile(fileName, filterPath, info) : IPRESULT{IPE_MEMORY};
    return mirv::is_error(r) ? mirv::import_failure(static_cast<int>(r), flags) : r;
}

extern "C" int ipMeta2Wmf(const char* fileName, DWORD flags, IPCALLBACK, HMETAFILE metafile,
                          const IPPICTUREINFO* info) {
    const mirv::QtHalf* qt = mirv::qt_half();
    int r = qt ? qt->metafile_to_wmf(fileName, metafile, info) : IPE_MEMORY;
    // Every result, success included, passes through export_failure with the caller's flags.
    return mirv::export_failure(r, flags);
}

extern "C" IPRESULT ipMeta2Dib(HMETAFILE metafile, const IPRENDERSIZE* renderSize,
                               const IPPICTUREINFO* info) {
    const mirv::QtHalf* qt = mirv::qt_half();
    // No flags reach this converter or ipDib2Meta, so a failure comes back as a code for the
    // caller to test with is_error, and nothing here shows it.
    return qt ? qt->metafile_to_dib(metafile, renderSize, info) : IPRESULT{IPE_MEMORY};
}

extern "C" IPRESULT ipDib2Meta(HGLOBAL dib, const IPRENDERSIZE* renderSize, IPPICTUREINFO* info) {
    const mirv::QtHalf* qt = mirv::qt_half();
    return qt ? qt->dib_to_metafile(dib, renderSize, info) : IPRESULT{IPE_MEMORY};
}

namespace mirv {

void delete_metafile(HMETAFILE metafile) {
    // A null handle, or no Qt half, deletes nothing.
    if (!metafile) return;
    if (const QtHalf* qt = qt_half()) qt->delete_metafile(metafile);
}

}  // namespace mirv
