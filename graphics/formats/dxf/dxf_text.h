#pragma once
// Text: a font of the entity's height, angle and face, placed by the bottom
// of its cell; and multi-line text without its formatting codes.
#include <string>
#include <string_view>
#include <vector>

#include "dxf_drawer.h"

namespace mirv::dxf {

struct TextLook {
    double height = 0;   // drawing units
    double degrees = 0;  // counter-clockwise from the X axis
    std::string face;    // empty: the device's own face
};

// Records one line of text at `at` (a point of the current block).
void draw_text(Drawer& d, Point at, const TextLook& look, std::string_view text);

// The lines of a multi-line text value: paragraph breaks split it, the
// formatting codes and braces go.
std::vector<std::string> plain_lines(std::string_view formatted);

}  // namespace mirv::dxf
