/*
 * Maps a pen number to a packed colour. Numbers of 0 or below give white; higher numbers cycle
 * through eight fixed colours, so pen 9 is black again.
 */
#include "pen_table.h"

#include <array>

namespace hpgl {

namespace {

constexpr Colour rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // Red goes in the low byte, so pure red is 0x0000FF.
    return r | (g << 8) | (b << 16);
}

constexpr std::array<Colour, 8> kPens{
    rgb(0, 0, 0),   rgb(255, 0, 0),   rgb(0, 160, 0),   rgb(230, 200, 0),
    rgb(0, 0, 255), rgb(200, 0, 200), rgb(0, 180, 200), rgb(255, 128, 0),
};

}  // namespace

Colour pen_colour(int pen) {
    if (pen <= 0) return rgb(255, 255, 255);
    return kPens[static_cast<std::size_t>(pen - 1) % kPens.size()];
}

}  // namespace hpgl
