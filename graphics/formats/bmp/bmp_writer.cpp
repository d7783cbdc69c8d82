// ipDib2Bmp: a packed DIB behind a 14-byte file header.
#include <cstring>

#include "bmp_file_header.h"
#include "dib/packed_dib.h"
#include "frame/busy_cursor.h"
#include "frame/guard.h"
#include "frame/handles.h"
#include "mirv32.h"
#include "platform/output_file.h"

namespace {

// Writes the 14-byte file header and then the whole global block unchanged. The header's file size
// is 14 plus the block size. Its pixel offset is 14 plus biSize plus the colour table bytes; for
// example, a 40-byte info header with a 1024-byte table gives 1078.
int write_bmp(const char* fileName, HGLOBAL dib) {
    std::size_t size = GlobalSize(dib);
    // A block too small to hold an info header is refused before it is locked.
    if (!dib || size < sizeof(BITMAPINFOHEADER)) return IPE_WRITE;
    auto* base = static_cast<const std::uint8_t*>(GlobalLock(dib));
    if (!base) return IPE_WRITE;
    BITMAPINFOHEADER h;
    // The header is copied into a local so its fields are read from an aligned struct.
    std::memcpy(&h, base, sizeof h);
    int result = IPE_WRITE;
    if (fileName) {
        platform::OutputFile out(fileName);
        BITMAPFILEHEADER fh{kBitmapSignature, static_cast<DWORD>(14 + size), 0, 0,
                            static_cast<DWORD>(14 + h.biSize + mirv::dib::colour_table_bytes(h))};
        // The result becomes 0 only when the file opened, both writes succeeded and the commit
        // succeeded; otherwise it stays IPE_WRITE.
        if (out.is_open() && out.file().write_all(&fh, sizeof fh) &&
            out.file().write_all(base, size) && out.commit())
            result = 0;
    }
    GlobalUnlock(dib);
    return result;
}

}  // namespace

extern "C" int ipDib2Bmp(const char* fileName, DWORD flags, IPCALLBACK, HGLOBAL dib) {
    // The write runs under mirv::guarded with IPE_WRITE as its fallback and a busy cursor for its
    // duration.
    int r = mirv::guarded(IPE_WRITE, [&] {
        mirv::BusyCursor wait;
        return write_bmp(fileName, dib);
    });
    return mirv::export_failure(r, flags);
}
