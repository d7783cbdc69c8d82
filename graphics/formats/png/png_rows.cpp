/*
 * Turns libpng rows into DIB rows for pixel kinds that DIBs lack, and checks that packed palette
 * indices fit a colour table. convert_row picks the step from the RowForm: it copies a direct row
 * as is, widens 2-bit indices to 4-bit ones, or composites gray or colour samples with alpha on
 * white through on_white. indices_below scans stored rows on its own, apart from any conversion.
 */
#include "png_rows.h"

#include <cstring>

namespace mirv::png {

namespace {

// Four 2-bit samples per byte, the first in the high bits, become two 4-bit
// indices per byte.
void widen_two_bits(const std::uint8_t* in, std::uint8_t* out, std::uint32_t width) {
    for (std::uint32_t x = 0; x < width; ++x) {
        // Sample x sits in byte x/4 at shift 6-2*(x%4): x=5 reads byte 1 shifted right by 4, its
        // second pair from the top.
        const unsigned v = (in[x / 4] >> (6 - 2 * (x % 4))) & 3;
        // An even pixel starts a fresh output byte in the high nibble, which also clears the low
        // nibble before the odd pixel ORs in, so `out` needs no zeroing first.
        if (x % 2 == 0)
            out[x / 2] = static_cast<std::uint8_t>(v << 4);
        else
            out[x / 2] = static_cast<std::uint8_t>(out[x / 2] | v);
    }
}

void gray_alpha_on_white(const std::uint8_t* in, std::uint8_t* out, std::uint32_t width) {
    for (std::uint32_t x = 0; x < width; ++x) out[x] = on_white(in[2 * x], in[2 * x + 1]);
}

void colour_alpha_on_white(const std::uint8_t* in, std::uint8_t* out, std::uint32_t width) {
    for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint8_t* p = in + 4 * std::size_t{x};
        for (int c = 0; c < 3; ++c) out[3 * std::size_t{x} + c] = on_white(p[c], p[3]);
    }
}

}  // namespace

void convert_row(RowForm form, const std::uint8_t* in, std::size_t in_bytes, std::uint8_t* out,
                 std::uint32_t width) {
    switch (form) {
        case RowForm::direct: std::memcpy(out, in, in_bytes); break;
        case RowForm::two_to_four: widen_two_bits(in, out, width); break;
        case RowForm::gray_alpha: gray_alpha_on_white(in, out, width); break;
        case RowForm::colour_alpha: colour_alpha_on_white(in, out, width); break;
    }
}

bool indices_below(const std::uint8_t* pixels, std::size_t stride, std::uint32_t rows,
                   std::uint32_t width, unsigned bits, unsigned colours) {
    // A depth that cannot express an index of `colours` or more needs no scan: bits 4 and colours
    // 16 return true at once.
    if (colours >= (1u << bits)) return true;
    const unsigned per_byte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    for (std::uint32_t y = 0; y < rows; ++y) {
        const std::uint8_t* row = pixels + y * stride;
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned shift = 8 - bits * (x % per_byte + 1);
            if (((row[x / per_byte] >> shift) & mask) >= colours) return false;
        }
    }
    return true;
}

}  // namespace mirv::png
