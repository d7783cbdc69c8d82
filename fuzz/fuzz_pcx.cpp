// The PCX decoder over arbitrary file contents; every DIB it delivers must
// hold the pixels its header promises, and every failure must be one the
// decoder may give.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memory_file.h"
#include "mirv32.h"
#include "picture_checks.h"

namespace {

bool allowed_failure(IPRESULT r) { return r == IPE_NOPCX || r == IPE_EOF || r == IPE_MEMORY; }

// A full colour table (none at 24 bits), all of it important, and the block
// large enough for the pixels.
bool sound(const BITMAPINFOHEADER& h, std::size_t block) {
    if (!fuzz::plain_header(h) || !fuzz::common_depth(h.biBitCount)) return false;
    if (h.biClrUsed != fuzz::full_table(h.biBitCount) || h.biClrImportant != h.biClrUsed)
        return false;
    return h.biSizeImage == fuzz::pixel_bytes(h) && fuzz::dib_bytes(h, h.biClrUsed) <= block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    file.fill(data, size);
    const HGLOBAL dib =
        fuzz::checked_dib(ipPcx2Dib(file.path.c_str(), 0, nullptr), allowed_failure, sound);
    if (!dib) return 0;
    GlobalFree(dib);
    return 0;
}
