// The JPEG reader over arbitrary file contents, in both colour modes; every
// DIB it delivers must hold the pixels its header promises, and every
// failure must be one the reader may give.
#include <cstdint>
#include <cstdlib>

#include "memory_file.h"
#include "mirv32.h"
#include "picture_checks.h"
#include "quiet_run.h"

namespace {

bool allowed_failure(IPRESULT r) {
    return r == IPE_CONVERT || r == IPE_EOF || r == IPE_MEMORY || r == IPE_READ;
}

// 8 bits with a full colour table or 24 bits without one, and the block
// ends with the pixels.
bool sound(const BITMAPINFOHEADER& h, std::size_t block) {
    if (!fuzz::plain_header(h) || (h.biBitCount != 8 && h.biBitCount != 24)) return false;
    return h.biSizeImage == fuzz::pixel_bytes(h) &&
           fuzz::dib_bytes(h, fuzz::full_table(h.biBitCount)) == block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    fuzz::answer_message_boxes();
    file.fill(data, size);
    // The last byte's low bit chooses full colour, so that both paths run.
    const DWORD flags = IP_NOWAIT | ((size && (data[size - 1] & 1)) ? 0x8000 : 0);
    const HGLOBAL dib =
        fuzz::checked_dib(ipJpg2Dib(file.path.c_str(), flags, nullptr), allowed_failure, sound);
    if (!dib) return 0;
    GlobalFree(dib);
    return 0;
}
