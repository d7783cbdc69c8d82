#pragma once
// The JFIF density of a JPEG file and the pixels per metre of a DIB, both
// ways, and the writer's quality step from the flags.
#include <cstdint>

#include "mirv32.h"

namespace mirv::jpeg {

struct Density {
    std::uint8_t unit = 0;  // 0 aspect ratio only, 1 dots per inch, 2 dots per centimetre
    std::uint16_t x = 1, y = 1;
};

struct PixelsPerMetre {
    LONG x = 0, y = 0;
};

// Dots per centimetre times 100, dots per inch times 10000 / 254 rounded; a
// bare aspect ratio (or an unknown unit) is no resolution: 0.
PixelsPerMetre pixels_per_metre(const Density& d);
// Dots per centimetre (pixels per metre / 100) when both values are above
// 0, capped at the field's 65535; else the 1:1 aspect ratio.
Density density_of(const PixelsPerMetre& p);

// 75 without quality bits, else (flags & IP_QUALITYMASK) / 410: 9, 19, 39,
// 59 and 79 for the steps 0x1000, 0x2000, 0x4000, 0x6000 and 0x8000.
constexpr int quality_of(DWORD flags) {
    const DWORD step = flags & IP_QUALITYMASK;
    return step ? static_cast<int>(step / 410) : 75;
}

}  // namespace mirv::jpeg
