#pragma once
// The compression the TIFF writer and the fax export choose from the
// selector in bits 0x00E0 of the flags.
#include <cstdint>

#include "mirv32.h"

namespace mirv::tiff {

// The selector, 0 to 7.
constexpr unsigned selector_of(DWORD flags) { return (flags & IP_TIFFMASK) >> 5; }

// libtiff's compression of selectors 1 to 6; 0 for the others (0 and 7),
// which leave the choice to the writer.
constexpr std::uint16_t compression_of_selector(unsigned selector) {
    switch (selector) {
        case 1: return 1;      // none
        case 2: return 5;      // LZW
        case 3: return 2;      // CCITT modified Huffman
        case 4: return 3;      // CCITT Group 3
        case 5: return 4;      // CCITT Group 4
        case 6: return 32773;  // PackBits
        default: return 0;
    }
}

// The TIFF writer's choice: the selector's, else none, or with IP_OPTIONS
// LZW for colour and gray and PackBits for bilevel pictures.
constexpr std::uint16_t tiff_compression(DWORD flags, unsigned bits) {
    if (std::uint16_t c = compression_of_selector(selector_of(flags))) return c;
    if (!(flags & IP_OPTIONS)) return 1;
    return bits > 1 ? 5 : 32773;
}

}  // namespace mirv::tiff
