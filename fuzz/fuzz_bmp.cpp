// The BMP reader over arbitrary file contents; every DIB it delivers must
// hold the pixels its header promises.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memory_file.h"
#include "mirv32.h"
#include "picture_checks.h"

namespace {

// The bytes the header promises: its colour table (biClrUsed's low 16 bits,
// or the full table when 0) and the pixel rows.
std::uint64_t promised_bytes(const BITMAPINFOHEADER& h) {
    const std::uint64_t colours =
        h.biClrUsed ? (h.biClrUsed & 0xFFFF) : (h.biBitCount <= 8 ? 1u << h.biBitCount : 0);
    return fuzz::dib_bytes(h, colours);
}

bool allowed_failure(IPRESULT r) { return r == IPE_NOBMP; }

// 1, 4, 8 or 24 bits a pixel, and the block large enough for what the
// header promises.
bool sound(const BITMAPINFOHEADER& h, std::size_t block) {
    return h.biSize == 40 && h.biCompression == BI_RGB && h.biWidth > 0 && h.biHeight > 0 &&
           fuzz::common_depth(h.biBitCount) && promised_bytes(h) <= block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    file.fill(data, size);
    const HGLOBAL dib =
        fuzz::checked_dib(ipBmp2Dib(file.path.c_str(), 0, nullptr), allowed_failure, sound);
    if (!dib) return 0;
    GlobalFree(dib);
    return 0;
}
