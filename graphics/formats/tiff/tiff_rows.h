#pragma once
// Copies of the samples of one block row (a scanline, or a row of a tile)
// into a DIB row. Each copies `count` pixels that start at pixel `x` of the
// DIB row; the source starts at the block's first pixel.
#include <cstdint>

#include "tiff_layout.h"

namespace mirv::tiff {

enum class RowCopy {
    rgb_plane,       // one plane of separate 8-bit RGB samples
    rgb_contiguous,  // 8-bit red, green, blue (and skipped extra) samples
    as_stored,       // pixels whose bits are the DIB's as they are
    sample_planes,   // one plane of samples that make a pixel together
};

RowCopy row_copy_of(const Tags& tags);

struct RowSource {
    const std::uint8_t* samples;
    unsigned plane;   // the plane the samples belong to
    std::uint32_t x;  // the DIB pixel of the first sample
    std::uint32_t count;
};

void copy_row(RowCopy kind, const Tags& tags, const RowSource& source, std::uint8_t* dib_row);

// A row of libtiff's RGBA pixels (alpha premultiplied) into 24 bits, put
// on white.
void rgba_to_dib(const std::uint32_t* rgba, std::uint32_t count, std::uint8_t* dib_row);

}  // namespace mirv::tiff
