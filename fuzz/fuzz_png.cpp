// The PNG reader over arbitrary file contents; every DIB it delivers must
// hold the pixels its header promises, every failure must be one the
// reader may give, and small pictures go through the writer and back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memory_file.h"
#include "mirv32.h"
#include "picture_checks.h"
#include "scratch_folder.h"

namespace {

bool allowed_failure(IPRESULT r) { return r == IPE_NOPNG || r == IPE_EOF || r == IPE_MEMORY; }

// The colour table holds the entries it uses (none at 24 bits), and the block
// ends with the pixels.
bool sound(const BITMAPINFOHEADER& h, std::size_t block) {
    if (!fuzz::plain_header(h) || !fuzz::common_depth(h.biBitCount)) return false;
    if (h.biBitCount == 24 ? h.biClrUsed != 0
                           : h.biClrUsed == 0 || h.biClrUsed > fuzz::full_table(h.biBitCount))
        return false;
    return h.biSizeImage == fuzz::pixel_bytes(h) && fuzz::dib_bytes(h, h.biClrUsed) == block;
}

// The DIB written as PNG and read back must be the same size of picture.
void round_trip(HGLOBAL dib, const BITMAPINFOHEADER& h) {
    fuzz::ScratchFolder folder("fuzz_png");
    std::string out = folder.path() + "out.png";
    if (ipDib2Png(out.c_str(), 0, nullptr, dib) != 0) std::abort();
    fuzz::check_read_back(ipPng2Dib(out.c_str(), 0, nullptr), h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    file.fill(data, size);
    const HGLOBAL dib =
        fuzz::checked_dib(ipPng2Dib(file.path.c_str(), 0, nullptr), allowed_failure, sound);
    if (!dib) return 0;
    const BITMAPINFOHEADER h = fuzz::header_of(dib);
    if (h.biSizeImage <= 4096) round_trip(dib, h);
    GlobalFree(dib);
    return 0;
}
