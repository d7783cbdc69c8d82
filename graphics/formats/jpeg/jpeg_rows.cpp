/*
 * Converts rows into (blue, green, red) triples. to_bgr copies 24-bit rows, passes 16- and 32-bit
 * rows to the bitfields converter with default masks, and unpacks 1-, 4- and 8-bit indices through
 * the colour table. cmyk_to_bgr turns decoded CMYK samples into the same triples.
 */
#include "jpeg_rows.h"

#include <cstring>

#include "formats/bmp/bitfields.h"

namespace mirv::jpeg {
namespace {

void put_colour(const RowSource& s, unsigned index, std::uint8_t* out) {
    // An index at or past colour_count comes out black.
    if (index < s.colour_count) {
        const RGBQUAD& q = s.colours[index];
        out[0] = q.rgbBlue;
        out[1] = q.rgbGreen;
        out[2] = q.rgbRed;
    } else {
        out[0] = out[1] = out[2] = 0;
    }
}

// Pixels of `bits` (1, 4 or 8) bits packed from the most significant end.
void indexed_to_bgr(const RowSource& s, const std::uint8_t* in, std::size_t width,
                    std::uint8_t* out) {
    // At 4 bits there are 2 pixels per byte and the mask is 15. Pixel 2 is the high nibble of byte
    // 1, and pixel 3 is its low nibble.
    const unsigned per_byte = 8 / s.bits;
    const unsigned mask = (1u << s.bits) - 1;
    for (std::size_t x = 0; x < width; ++x) {
        // At 1 bit, pixel 0 is bit 7 of byte 0 and pixel 7 is bit 0.
        const unsigned shift = (per_byte - 1 - x % per_byte) * s.bits;
        put_colour(s, (in[x / per_byte] >> shift) & mask, out + 3 * x);
    }
}

}  // namespace

bool writable_depth(unsigned bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Any depth other than 24, 16 or 32 goes to the index unpacking, which handles only 1, 4 and 8
// bits.
void to_bgr(const RowSource& source, const std::uint8_t* in, std::size_t width, std::uint8_t* out) {
    switch (source.bits) {
        case 24: std::memcpy(out, in, 3 * width); return;
        case 16:
        case 32:
            bmp::to_24_bits(in, 0, source.bits, bmp::default_masks(source.bits), out, 0, width, 1);
            return;
        default: indexed_to_bgr(source, in, width, out); return;
    }
}

void cmyk_to_bgr(const std::uint8_t* in, std::size_t width, bool inverted, std::uint8_t* out) {
    for (std::size_t x = 0; x < width; ++x, in += 4, out += 3) {
        unsigned c = in[0], m = in[1], y = in[2], k = in[3];
        // Plain values are ink amounts; subtracting them from 255 gives each ink's remainder.
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // With inverted values, each colour is the product of its ink's
        // remainder and the black ink's remainder.
        out[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
        // For example, with remainders m = 255 and k = 128, green is (32640 + 127) / 255 = 128.
        out[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        out[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    }
}

}  // namespace mirv::jpeg
