// The TIFF reader over arbitrary file contents; every DIB it delivers must
// hold the pixels its header promises, every failure must be one the
// reader may give, and small pictures go through the TIFF writer (with a
// coding chosen by the input) and back, and through the fax export.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memory_file.h"
#include "mirv32.h"
#include "picture_checks.h"
#include "quiet_run.h"
#include "scratch_folder.h"

namespace {

bool allowed_failure(IPRESULT r) {
    return r == IPE_OPEN || r == IPE_NOTIFF || r == IPE_EOF || r == IPE_MEMORY ||
           r == IPE_TIFFFORMAT;
}

// A full colour table (none at 24 bits) that leaves biClrUsed 0, and the
// block ends with the pixels.
bool sound(const BITMAPINFOHEADER& h, std::size_t block) {
    if (!fuzz::plain_header(h) || h.biClrUsed != 0 || !fuzz::common_depth(h.biBitCount))
        return false;
    return h.biSizeImage == fuzz::pixel_bytes(h) &&
           fuzz::dib_bytes(h, fuzz::full_table(h.biBitCount)) == block;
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
    fuzz::check_read_back(ipTif2Dib(out.c_str(), 0, nullptr), h);
    if (ipDib2Fax((folder.path() + "out.fax").c_str(), flags, nullptr, dib) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::answer_message_boxes();
    fuzz::bound_written_files();
    static fuzz::MemoryFile file;
    file.fill(data, size);
    const HGLOBAL dib =
        fuzz::checked_dib(ipTif2Dib(file.path.c_str(), 0, nullptr), allowed_failure, sound);
    if (!dib) return 0;
    const BITMAPINFOHEADER h = fuzz::header_of(dib);
    const DWORD flags = (static_cast<DWORD>(size % 8) << 5) | (size % 3 == 0 ? IP_OPTIONS : 0);
    if (h.biSizeImage <= 4096) round_trip(dib, h, flags);
    GlobalFree(dib);
    return 0;
}
