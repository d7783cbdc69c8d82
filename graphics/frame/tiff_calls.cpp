// The exported TIFF and fax converters. The TIFF half does their work and
// shows their failures; without it (a broken installation, said on stderr)
// they fail with code 14.
#include "frame/module_loader.h"
#include "handles.h"
#include "tiff_half/tiff_half.h"

// Defined where the TIFF half is linked into the program; else null.
namespace mirv::tiff {
__attribute__((weak, visibility("hidden"))) const TiffHalf* linked_table();
}  // namespace mirv::tiff

namespace mirv {

const TiffHalf* tiff_half() {
    static const TiffHalf* const half =
        tiff::linked_table
            ? tiff::linked_table()
            : static_cast<const TiffHalf*>(load_library_module(kTiffHalfModule, kTiffHalfEntry));
    return half;
}

}  // namespace mirv

extern "C" IPRESULT ipTif2Dib(const char* fileName, DWORD flags, IPCALLBACK callback) {
    const mirv::TiffHalf* half = mirv::tiff_half();
    return half ? half->tif_to_dib(fileName, flags, callback)
                : mirv::import_failure(IPE_MEMORY, flags);
}

extern "C" int ipDib2Tif(const char* fileName, DWORD flags, IPCALLBACK callback, HGLOBAL dib) {
    const mirv::TiffHalf* half = mirv::tiff_half();
    return half ? half->dib_to_tif(fileName, flags, callback, dib)
                : mirv::export_failure(IPE_MEMORY, flags);
}

extern "C" int ipDib2Fax(const char* fileName, DWORD flags, IPCALLBACK callback, HGLOBAL dib) {
    const mirv::TiffHalf* half = mirv::tiff_half();
    return half ? half->dib_to_fax(fileName, flags, callback, dib)
                : mirv::export_failure(IPE_MEMORY, flags);
}
