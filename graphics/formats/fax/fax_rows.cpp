/*
 * Turns one row of a packed DIB into a page row with one bit per pixel, the most significant bit
 * first and a set bit black. 1-bit rows are copied whole, complemented when palette entry 0 is
 * dark. 4- and 8-bit rows are looked up in the colour table. 24-bit rows, and 16- or 32-bit rows
 * first widened to 24 bits, are thresholded on luminance. page_row_bytes sizes the output, and
 * page_depth lists the depths page_row handles.
 */
#include "fax_rows.h"

#include <cstring>

#include "formats/bmp/bitfields.h"

namespace mirv::fax {

namespace {

constexpr unsigned kMiddleGray = 128;

// Luminance in 0..255 (ITU-R BT.601 weights).
unsigned luminance(unsigned red, unsigned green, unsigned blue) {
    // The weights sum to 1000, so white (255, 255, 255) gives 255; pure green (0, 255, 0) gives
    // 148 and stays white.
    return (299 * red + 587 * green + 114 * blue) / 1000;
}

// Only a value strictly below 128 is dark, so a gray of exactly 128 stays white.
bool dark(const RGBQUAD& q) { return luminance(q.rgbRed, q.rgbGreen, q.rgbBlue) < kMiddleGray; }

void set_black(std::uint8_t* out, std::uint64_t x) {
    // Bit 7 of each byte is the leftmost pixel: x = 10 sets 0x20 in byte 1.
    out[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
}

void bilevel_row(const std::uint8_t* row, bool complement, std::uint8_t* out, std::uint64_t bytes) {
    // Copies whole bytes, so the spare bits after the last pixel come along with the row.
    for (std::uint64_t i = 0; i < bytes; ++i)
        out[i] = complement ? static_cast<std::uint8_t>(~row[i]) : row[i];
}

void indexed_row(const dib::LockedDib& d, const std::uint8_t* row, std::uint8_t* out) {
    const BITMAPINFOHEADER& h = d.header();
    const unsigned bits = h.biBitCount;
    const unsigned colours = dib::colour_count(h);
    for (std::uint64_t x = 0; x < std::uint64_t(h.biWidth); ++x) {
        // A 4-bit row holds two indices per byte, with even x in the high nibble: byte 0x3A gives
        // 3 at x = 0 and 10 at x = 1.
        const unsigned index = bits == 8 ? row[x] : (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
        // An index beyond the table is taken as black.
        if (index >= colours || dark(d.colours()[index])) set_black(out, x);
    }
}

void direct_row(const BITMAPINFOHEADER& h, const std::uint8_t* rgb, std::uint8_t* out) {
    for (std::uint64_t x = 0; x < std::uint64_t(h.biWidth); ++x)
        if (luminance(rgb[3 * x + 2], rgb[3 * x + 1], rgb[3 * x]) < kMiddleGray) set_black(out, x);
}

}  // namespace

std::uint64_t page_row_bytes(const BITMAPINFOHEADER& h) {
    // Rounds up: a width of 10 takes 2 bytes.
    return (std::uint64_t(h.biWidth) + 7) / 8;
}

bool page_depth(unsigned bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

void page_row(const dib::LockedDib& d, std::uint32_t y, std::uint8_t* out, std::uint8_t* scratch) {
    const BITMAPINFOHEADER& h = d.header();
    // DIB rows are padded as row_bytes gives, so row y starts at y times this stride, not at y
    // times the width.
    const std::uint64_t stride = dib::row_bytes(h.biWidth, h.biBitCount);
    const std::uint8_t* row = d.pixels() + std::uint64_t{y} * stride;
    const std::uint64_t bytes = page_row_bytes(h);
    if (h.biBitCount == 1) {
        // Only entry 0's blue is tested; a 1-bit DIB with no colour table counts as dark, so its
        // bits are complemented.
        const bool entry0_dark = dib::colour_count(h) == 0 || d.colours()[0].rgbBlue < kMiddleGray;
        bilevel_row(row, entry0_dark, out, bytes);
        return;
    }
    // The indexed and direct paths only set bits, so the row is cleared first; the 1-bit path
    // writes every byte itself.
    std::memset(out, 0, static_cast<std::size_t>(bytes));
    if (h.biBitCount == 4 || h.biBitCount == 8) {
        indexed_row(d, row, out);
        return;
    }
    if (h.biBitCount != 24) {
        // 16- and 32-bit rows are widened with the default masks into scratch, which must hold a
        // 24-bit row of the full width.
        bmp::to_24_bits(row, stride, h.biBitCount, bmp::default_masks(h.biBitCount), scratch, 0,
                        static_cast<std::size_t>(h.biWidth), 1);
        row = scratch;
    }
    direct_row(h, row, out);
}

}  // namespace mirv::fax
