#pragma once
// The colours of the plotter's pens.
#include <cstdint>

namespace hpgl {

// A colour as 0x00BBGGRR.
using Colour = std::uint32_t;

// Pen 0 draws nothing; pens 1 to 8 have fixed colours (black, red, green,
// yellow, blue, magenta, cyan, orange); higher numbers repeat them.
Colour pen_colour(int pen);

}  // namespace hpgl
