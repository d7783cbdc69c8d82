#pragma once
// Points of the plotter's coordinate system: plotter units, 1016 per inch,
// y growing upward.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tokenizer.h"

namespace hpgl {

inline constexpr double kUnitsPerInch = 1016.0;
inline constexpr double kUnitsPerMillimetre = kUnitsPerInch / 25.4;

struct Point {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Keeps a coordinate inside the plotter's number range; NaN becomes 0.
inline double clamp_coordinate(double v) {
    if (std::isnan(v)) return 0.0;
    return std::clamp(v, -kParameterLimit, kParameterLimit);
}

inline Point clamp_point(Point p) { return {clamp_coordinate(p.x), clamp_coordinate(p.y)}; }

}  // namespace hpgl
