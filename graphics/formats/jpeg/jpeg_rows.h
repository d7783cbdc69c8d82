#pragma once
// One DIB row as the (blue, green, red) triples the JPEG writer codes, and
// one decoded CMYK row as (blue, green, red) for the reader.
#include <cstddef>
#include <cstdint>

#include "platform/gdi/types.h"

namespace mirv::jpeg {

// What the writer needs to know of the DIB to turn its rows into triples.
struct RowSource {
    unsigned bits = 0;  // 1, 4, 8, 16, 24 or 32
    const RGBQUAD* colours = nullptr;
    unsigned colour_count = 0;  // entries of `colours`; indices past it are black
};

// Whether the writer can turn rows of this depth into triples.
bool writable_depth(unsigned bits);

// Converts `width` pixels of `in` into 3 · width bytes at `out`.
void to_bgr(const RowSource& source, const std::uint8_t* in, std::size_t width, std::uint8_t* out);

// Converts `width` CMYK pixels (inverted, as Adobe writes them, when
// `inverted`) into (blue, green, red).
void cmyk_to_bgr(const std::uint8_t* in, std::size_t width, bool inverted, std::uint8_t* out);

}  // namespace mirv::jpeg
