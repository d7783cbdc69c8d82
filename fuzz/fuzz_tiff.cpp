// The TIFF reader over arbitrary file contents; every DIB it delivers must
// hold the pixels its header promises, every failure must be one the
// reader may give, and small pictures go through the TIFF writer (with a
// coding chosen by the input) and back, and through the fax export.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "memory_file.h"
#include "mirv32.h"
#include "quiet_run.h"
#include "scratch_folder.h"

namespace {

bool allowed_failure(IPRESULT r) {
    return r == IPE_OPEN || r == IPE_NOTIFF || r == IPE_EOF || r == IPE_MEMORY ||
           r == IPE_TIFFFORMAT;
}

bool sound(const BITMAPINFOHEADER& h, std::size_t block) {
    if (h.biSize != 40 || h.biPlanes != 1 || h.biCompression != BI_RGB || h.biWidth <= 0 ||
        h.biHeight <= 0 || h.biClrUsed != 0)
        return false;
    if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24)
        return false;
    const std::uint64_t colours = h.biBitCount == 24 ? 0 : 1u << h.biBitCount;
    std::uint64_t row = ((static_cast<std::uint64_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    std::uint64_t pixels = row * static_cast<std::uint64_t>(h.biHeight);
    return h.biSizeImage == pixels && 40 + 4 * colours + pixels == block;
}

// The DIB written as TIFF and read back must be the same size of picture;
// a CCITT coding refuses pictures of more than 1 bit.
void round_trip(HGLOBAL dib, const BITMAPINFOHEADER& h, DWORD flags) {
    fuzz::ScratchFolder folder("fuzz_tiff");
    std::string out = folder.path() + "out.tif";
    const int written = ipDib2Tif(out.c_str(), flags, nullptr, dib);
    const unsigned selector = (flags >> 5) & 7;
    const bool ccitt = selector >= 3 && selector <= 5;
    if (written == IPE_MEMORY && ccitt && h.biBitCount > 1) return;
    if (written != 0) std::abort();
    IPRESULT back = ipTif2Dib(out.c_str(), 0, nullptr);
    if (back >= 0 && back <= IPE_LAST) std::abort();
    BITMAPINFOHEADER b;
    std::memcpy(&b, GlobalLock(reinterpret_cast<HGLOBAL>(back)), sizeof b);
    GlobalUnlock(reinterpret_cast<HGLOBAL>(back));
    if (b.biWidth != h.biWidth || b.biHeight != h.biHeight || b.biBitCount != h.biBitCount)
        std::abort();
    GlobalFree(reinterpret_cast<HGLOBAL>(back));
    if (ipDib2Fax((folder.path() + "out.fax").c_str(), flags, nullptr, dib) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::answer_message_boxes();
    fuzz::bound_written_files();
    static fuzz::MemoryFile file;
    file.fill(data, size);
    IPRESULT r = ipTif2Dib(file.path.c_str(), 0, nullptr);
    if (r >= 0 && r <= IPE_LAST) {
        if (!allowed_failure(r)) std::abort();
        return 0;
    }
    HGLOBAL dib = reinterpret_cast<HGLOBAL>(r);
    BITMAPINFOHEADER h;
    std::memcpy(&h, GlobalLock(dib), sizeof h);
    GlobalUnlock(dib);
    if (!sound(h, GlobalSize(dib))) std::abort();
    const DWORD flags = (static_cast<DWORD>(size % 8) << 5) | (size % 3 == 0 ? IP_OPTIONS : 0);
    if (h.biSizeImage <= 4096) round_trip(dib, h, flags);
    GlobalFree(dib);
    return 0;
}
