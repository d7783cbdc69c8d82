#pragma once
// Bilevel pictures coded by the CCITT compressions (modified Huffman, its
// word-aligned form, Group 3 and Group 4) are read as raw strips or tiles
// and decoded by the library's own table-driven decoder, on the state
// tables it unpacks from its packed resource.
#include <tiffio.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ccitt/fax_decoder.h"
#include "tiff_layout.h"

namespace mirv::tiff {

// The decoder's options for the directory; none when the picture is not a
// one-sample, one-bit picture of a CCITT compression.
std::optional<ccitt::CodingOptions> fax_coding_of(TIFF* t, const Tags& tags);

// Bytes of one decoded row of `width` pixels.
constexpr std::uint64_t fax_row_bytes(std::uint32_t width) {
    return (std::uint64_t{width} + 7) / 8;
}

// Reads raw strip (or, for tiled files, tile) `index` and decodes `rows`
// rows of `width` pixels from it into `out` (rows * fax_row_bytes(width)
// bytes). 0, or code 8 when the block cannot be read, the tables cannot be
// unpacked or the data are not that many rows, code 14 without memory.
// `raw` is the buffer the coded block is read into, kept between calls.
int decode_fax_block(TIFF* t, const ccitt::CodingOptions& options, std::uint32_t index,
                     std::uint32_t width, std::uint32_t rows, std::vector<std::uint8_t>& raw,
                     std::span<std::uint8_t> out);

}  // namespace mirv::tiff
