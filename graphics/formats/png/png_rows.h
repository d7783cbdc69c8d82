#pragma once
// Rows as libpng delivers them turned into DIB rows, for the PNG pixel
// kinds that DIBs do not have.
#include <cstddef>
#include <cstdint>

#include "png_layout.h"

namespace mirv::png {

// Converts one row of `width` pixels of the given form; `in` is libpng's
// row, `out` the DIB row. A direct row is copied.
void convert_row(RowForm form, const std::uint8_t* in, std::size_t in_bytes, std::uint8_t* out,
                 std::uint32_t width);

// A colour sample composited with its alpha on white.
constexpr std::uint8_t on_white(unsigned sample, unsigned alpha) {
    return static_cast<std::uint8_t>((sample * alpha + 255 * (255 - alpha) + 127) / 255);
}

// Whether every index of `rows` rows of `width` pixels of 1, 4 or 8 bits
// (rows `stride` bytes apart) is below `colours`.
bool indices_below(const std::uint8_t* pixels, std::size_t stride, std::uint32_t rows,
                   std::uint32_t width, unsigned bits, unsigned colours);

}  // namespace mirv::png
