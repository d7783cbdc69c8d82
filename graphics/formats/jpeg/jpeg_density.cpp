/*
 * Converts between JFIF density fields and DIB pixels per metre, in both directions.
 */
#include "jpeg_density.h"

#include <algorithm>

namespace mirv::jpeg {
namespace {

LONG per_metre(std::uint8_t unit, std::uint16_t density) {
    switch (unit) {
        // For 72 dots per inch: (720000 + 127) / 254 = 2835 pixels per metre.
        case 1: return static_cast<LONG>((density * 10000 + 127) / 254);
        case 2: return static_cast<LONG>(density * 100);
        default: return 0;
    }
}

}  // namespace

PixelsPerMetre pixels_per_metre(const Density& d) {
    return {per_metre(d.unit, d.x), per_metre(d.unit, d.y)};
}

Density density_of(const PixelsPerMetre& p) {
    if (p.x <= 0 || p.y <= 0) return {};
    auto per_centimetre = [](LONG v) {
        // For 2835 pixels per metre this gives 28 dots per centimetre; anything below 100 gives 0,
        // which is refused below.
        return static_cast<std::uint16_t>(std::min<LONG>(v / 100, 65535));
    };
    Density d{2, per_centimetre(p.x), per_centimetre(p.y)};
    // Below one dot per centimetre the field cannot say it.
    if (d.x == 0 || d.y == 0) return {};
    return d;
}

}  // namespace mirv::jpeg
