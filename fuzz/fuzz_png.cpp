// The PNG reader over arbitrary file contents; every DIB it delivers must
// hold the pixels its header promises, every failure must be one the
// reader may give, and small pictures go through the writer and back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "memory_file.h"
#include "mirv32.h"
#include "scratch_folder.h"

namespace {

bool allowed_failure(IPRESULT r) { return r == IPE_NOPNG || r == IPE_EOF || r == IPE_MEMORY; }

bool sound(const BITMAPINFOHEADER& h, std::size_t block) {
    if (h.biSize != 40 || h.biPlanes != 1 || h.biCompression != BI_RGB || h.biWidth <= 0 ||
        h.biHeight <= 0)
        return false;
    if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24)
        return false;
    if (h.biBitCount == 24 ? h.biClrUsed != 0
                           : h.biClrUsed == 0 || h.biClrUsed > (1u << h.biBitCount))
        return false;
    std::uint64_t row = ((static_cast<std::uint64_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    std::uint64_t pixels = row * static_cast<std::uint64_t>(h.biHeight);
    return h.biSizeImage == pixels && 40 + 4 * std::uint64_t{h.biClrUsed} + pixels == block;
}

// The DIB written as PNG and read back must be the same size of picture.
void round_trip(HGLOBAL dib, const BITMAPINFOHEADER& h) {
    fuzz::ScratchFolder folder("fuzz_png");
    std::string out = folder.path() + "out.png";
    if (ipDib2Png(out.c_str(), 0, nullptr, dib) != 0) std::abort();
    IPRESULT back = ipPng2Dib(out.c_str(), 0, nullptr);
    if (back >= 0 && back <= IPE_LAST) std::abort();
    BITMAPINFOHEADER b;
    std::memcpy(&b, GlobalLock(reinterpret_cast<HGLOBAL>(back)), sizeof b);
    GlobalUnlock(reinterpret_cast<HGLOBAL>(back));
    if (b.biWidth != h.biWidth || b.biHeight != h.biHeight || b.biBitCount != h.biBitCount)
        std::abort();
    GlobalFree(reinterpret_cast<HGLOBAL>(back));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    file.fill(data, size);
    IPRESULT r = ipPng2Dib(file.path.c_str(), 0, nullptr);
    if (r >= 0 && r <= IPE_LAST) {
        if (!allowed_failure(r)) std::abort();
        return 0;
    }
    HGLOBAL dib = reinterpret_cast<HGLOBAL>(r);
    BITMAPINFOHEADER h;
    std::memcpy(&h, GlobalLock(dib), sizeof h);
    GlobalUnlock(dib);
    if (!sound(h, GlobalSize(dib))) std::abort();
    if (h.biSizeImage <= 4096) round_trip(dib, h);
    GlobalFree(dib);
    return 0;
}
