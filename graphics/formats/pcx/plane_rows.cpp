/*
 * Moves decoded scan lines into a DIB row. A lone plane already in the DIB layout is copied
 * straight in. Otherwise each plane's fields are ORed into a byte-per-pixel index buffer at the
 * plane's bit offset, and that buffer is then packed into 1, 4 or 8 bits. Colour planes each fill
 * one byte of every 3-byte pixel.
 */
#include "plane_rows.h"

#include <algorithm>
#include <cstring>

namespace mirv::pcx {

namespace {

std::size_t pixels_in(std::size_t line_bytes, unsigned bits, std::size_t width) {
    // An 80-byte line at 1 bit holds 640 pixels, so a width of 700 fills only 640.
    return std::min<std::size_t>(width, line_bytes * 8 / bits);
}

}  // namespace

void or_plane_fields(const std::uint8_t* line, std::size_t line_bytes, unsigned bits,
                     unsigned shift, std::uint8_t* index, std::size_t width) {
    std::size_t n = pixels_in(line_bytes, bits, width);
    unsigned mask = (1u << bits) - 1;
    if (8 % bits == 0) {
        unsigned per_byte = 8 / bits;
        for (std::size_t i = 0; i < n; ++i) {
            // Fields run from the top of each byte: with 2 bits, pixel 0 is at 6 and pixel 3 at 0.
            unsigned at = (per_byte - 1 - static_cast<unsigned>(i % per_byte)) * bits;
            index[i] |= static_cast<std::uint8_t>(((line[i / per_byte] >> at) & mask) << shift);
        }
        return;
    }
    // Fields of 3, 5, 6 or 7 bits may span two bytes.
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t bit = i * bits;
        std::size_t at = bit / 8;
        // Two bytes form a 16-bit window so that a field crossing a byte boundary is read whole;
        // beyond the line's last byte, zeros are read.
        unsigned window = (line[at] << 8) | (at + 1 < line_bytes ? line[at + 1] : 0u);
        // Worked: with 3 bits, pixel 2 starts at bit 6, and a shift of 16 - 3 - 6 = 7 takes two
        // bits of the first byte and one of the second.
        unsigned field = (window >> (16 - bits - bit % 8)) & mask;
        index[i] |= static_cast<std::uint8_t>(field << shift);
    }
}

void pack_indices(const std::uint8_t* index, std::size_t width, unsigned output_bits,
                  std::uint8_t* row) {
    if (output_bits == 8) {
        std::memcpy(row, index, width);
    } else if (output_bits == 4) {
        for (std::size_t i = 0; i < width; ++i)
            row[i / 2] |= static_cast<std::uint8_t>((index[i] & 0x0F) << (i % 2 ? 0 : 4));
    } else {
        for (std::size_t i = 0; i < width; ++i)
            row[i / 8] |= static_cast<std::uint8_t>((index[i] & 1) << (7 - i % 8));
    }
}

void put_colour_plane(const std::uint8_t* line, std::size_t line_bytes, unsigned channel,
                      std::uint8_t* row, std::size_t width) {
    std::size_t n = std::min(width, line_bytes);
    std::uint8_t* out = row + channel;
    for (std::size_t i = 0; i < n; ++i, out += 3) *out = line[i];
}

void copy_packed_line(const std::uint8_t* line, std::size_t line_bytes, unsigned bits,
                      std::uint8_t* row, std::size_t width) {
    std::size_t n = pixels_in(line_bytes, bits, width);
    // Worked: width 10 at 1 bit copies 1 whole byte, then keeps the top 2 bits of the next (0xFF00
    // >> 2 leaves 0xC0 in the low byte).
    std::size_t whole = n * bits / 8;
    std::memcpy(row, line, whole);
    unsigned rest = static_cast<unsigned>(n * bits % 8);
    if (rest) row[whole] = static_cast<std::uint8_t>(line[whole] & (0xFF00u >> rest));
}

}  // namespace mirv::pcx
