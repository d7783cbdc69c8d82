#pragma once
// The rows of a fax page from a packed DIB: one bit a pixel, a set bit
// black, a clear bit white.
#include <cstdint>

#include "dib/packed_dib.h"

namespace mirv::fax {

// Bytes of a page row.
std::uint64_t page_row_bytes(const BITMAPINFOHEADER& h);

// Whether the DIB has a depth that makes a page: 1, 4, 8, 16, 24, 32.
bool page_depth(unsigned bits);

// DIB row `y` (counted from the bottom) as a page row. A 1-bit DIB's bits
// are complemented when its entry 0 is dark (blue below 128), so that a
// clear bit is white whatever the table's order; deeper DIBs are made
// bilevel: a pixel darker than the middle gray (by luminance) is black.
// `scratch` holds a 24-bit row.
void page_row(const dib::LockedDib& d, std::uint32_t y, std::uint8_t* out, std::uint8_t* scratch);

}  // namespace mirv::fax
