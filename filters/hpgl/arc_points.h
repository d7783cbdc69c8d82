#pragma once
// Circles and arcs as the chords a plotter draws.
#include <vector>

#include "geometry.h"

namespace hpgl {

// The default angle between chord ends, in degrees.
inline constexpr double kDefaultChordAngle = 5.0;

// The points of an arc around `centre` from `start` (not included) through
// `sweep_degrees` (positive is counter-clockwise; limited to one turn either
// way), with chords of `chord_degrees` (limited to 0.5 .. 180).
std::vector<Point> arc_points(Point centre, Point start, double sweep_degrees,
                              double chord_degrees);

}  // namespace hpgl
