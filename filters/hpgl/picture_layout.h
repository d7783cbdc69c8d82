#pragma once
// Where a drawing lies in the metafile: y turned downward, coordinates
// divided so that they fit into 16 bits, and the bounding box.
#include <cstdint>
#include <optional>

#include "drawing.h"

namespace hpgl {

// Metafile coordinates and extents stay within this magnitude.
inline constexpr double kMetafileLimit = 32767.0;

struct MetafilePoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

struct PictureLayout {
    double factor = 1.0;  // plotter units per metafile unit, a whole number
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::uint16_t inch = 1016;  // metafile units per inch

    MetafilePoint map(Point p) const;
    // A length in metafile units, at least 1.
    std::int16_t length(double plotter_units) const;
};

// The layout of a drawing; nothing when it draws nothing. The box is the
// drawn extent plus a margin of the widest pen.
std::optional<PictureLayout> plan_layout(const Drawing& drawing);

}  // namespace hpgl
