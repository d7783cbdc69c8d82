#pragma once
// What the picture targets check of the results the readers give: a code
// tells a failure from a handle, a DIB holds what its header promises, a
// picture written and read back keeps its size and depth, and a metafile
// renders. Each target adds the rules of its own reader (which colour
// tables, which depths) on top.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "mirv32.h"
#include "platform/gdi/metafile.h"

namespace fuzz {

// True for a failure code, false for a handle the call delivered.
inline bool is_failure(IPRESULT r) { return r >= 0 && r <= IPE_LAST; }

// The header at the start of a DIB block; a block too small to hold one is
// a fault of the reader that made it.
inline BITMAPINFOHEADER header_of(HGLOBAL dib) {
    BITMAPINFOHEADER h;
    if (GlobalSize(dib) < sizeof h) std::abort();
    std::memcpy(&h, GlobalLock(dib), sizeof h);
    GlobalUnlock(dib);
    return h;
}

// A 40-byte header of one uncompressed plane with a positive width and
// height (rows from the bottom).
inline bool plain_header(const BITMAPINFOHEADER& h) {
    return h.biSize == 40 && h.biPlanes == 1 && h.biCompression == BI_RGB && h.biWidth > 0 &&
           h.biHeight > 0;
}

// The depths a reader delivers: 1, 4, 8 or 24 bits a pixel.
inline bool common_depth(unsigned bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

// The entries of a full colour table for one of the common depths: none at
// 24 bits.
inline std::uint64_t full_table(unsigned bits) { return bits == 24 ? 0 : 1u << bits; }

// The bytes of the pixel rows, each row padded to four bytes.
inline std::uint64_t pixel_bytes(const BITMAPINFOHEADER& h) {
    const std::uint64_t row =
        ((static_cast<std::uint64_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    return row * static_cast<std::uint64_t>(h.biHeight);
}

// The bytes of a whole DIB: its header, `colours` table entries and the
// pixel rows.
inline std::uint64_t dib_bytes(const BITMAPINFOHEADER& h, std::uint64_t colours) {
    return 40 + 4 * colours + pixel_bytes(h);
}

// A reader's result on arbitrary input: a failure must be a code that
// `allowed(code)` accepts (nullptr), a DIB must have a header and block
// size that `sound(header, size)` accepts (the DIB, for the caller to free).
template <class Allowed, class Sound>
HGLOBAL checked_dib(IPRESULT r, Allowed allowed, Sound sound) {
    if (is_failure(r)) {
        if (!allowed(r)) std::abort();
        return nullptr;
    }
    const HGLOBAL dib = reinterpret_cast<HGLOBAL>(r);
    if (!sound(header_of(dib), GlobalSize(dib))) std::abort();
    return dib;
}

// The result of reading back a picture written from a DIB with header `h`:
// it must be a DIB of the same width, height and depth. Frees it.
inline void check_read_back(IPRESULT back, const BITMAPINFOHEADER& h) {
    if (is_failure(back)) std::abort();
    const HGLOBAL dib = reinterpret_cast<HGLOBAL>(back);
    const BITMAPINFOHEADER b = header_of(dib);
    if (b.biWidth != h.biWidth || b.biHeight != h.biHeight || b.biBitCount != h.biBitCount)
        std::abort();
    GlobalFree(dib);
}

// Renders a metafile a reader delivered into a small DIB, which may fail for
// lack of memory only, then deletes the metafile.
inline void check_rendering(HMETAFILE metafile, const IPPICTUREINFO& info) {
    const IPRENDERSIZE small{64, 48};
    const IPRESULT dib = ipMeta2Dib(metafile, &small, &info);
    if (dib > IPE_LAST)
        GlobalFree(reinterpret_cast<HGLOBAL>(dib));
    else if (dib != IPE_MEMORY)
        std::abort();
    DeleteMetaFile(metafile);
}

}  // namespace fuzz
