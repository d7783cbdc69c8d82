// The JPEG reader over arbitrary file contents, in both colour modes; every
// DIB it delivers must hold the pixels its header promises, and every
// failure must be one the reader may give.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "memory_file.h"
#include "mirv32.h"
#include "quiet_run.h"

namespace {

bool allowed_failure(IPRESULT r) {
    return r == IPE_CONVERT || r == IPE_EOF || r == IPE_MEMORY || r == IPE_READ;
}

bool sound(const BITMAPINFOHEADER& h, std::size_t block) {
    if (h.biSize != 40 || h.biPlanes != 1 || h.biCompression != BI_RGB || h.biWidth <= 0 ||
        h.biHeight <= 0 || (h.biBitCount != 8 && h.biBitCount != 24))
        return false;
    const std::uint64_t colours = h.biBitCount == 8 ? 256 : 0;
    std::uint64_t row = ((static_cast<std::uint64_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    std::uint64_t pixels = row * static_cast<std::uint64_t>(h.biHeight);
    return h.biSizeImage == pixels && 40 + 4 * colours + pixels == block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    fuzz::answer_message_boxes();
    file.fill(data, size);
    // The last byte's low bit chooses full colour, so that both paths run.
    const DWORD flags = IP_NOWAIT | ((size && (data[size - 1] & 1)) ? 0x8000 : 0);
    IPRESULT r = ipJpg2Dib(file.path.c_str(), flags, nullptr);
    if (r >= 0 && r <= IPE_LAST) {
        if (!allowed_failure(r)) std::abort();
        return 0;
    }
    HGLOBAL dib = reinterpret_cast<HGLOBAL>(r);
    BITMAPINFOHEADER h;
    std::memcpy(&h, GlobalLock(dib), sizeof h);
    GlobalUnlock(dib);
    if (!sound(h, GlobalSize(dib))) std::abort();
    GlobalFree(dib);
    return 0;
}
