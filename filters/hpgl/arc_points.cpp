/*
 * Turns an arc, given by centre, start point and sweep, into the chord end points a plotter draws,
 * clamping both angles so that the number of points stays bounded.
 */
#include "arc_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hpgl {

namespace {

double usable_chord(double chord_degrees) {
    // An infinite or NaN chord falls back to the default of 5 degrees, and a negative chord counts
    // by its size. For example, 0.1 becomes 0.5 and 200 becomes 180.
    if (!std::isfinite(chord_degrees)) return kDefaultChordAngle;
    return std::clamp(std::fabs(chord_degrees), 0.5, 180.0);
}

}  // namespace

std::vector<Point> arc_points(Point centre, Point start, double sweep_degrees,
                              double chord_degrees) {
    if (!std::isfinite(sweep_degrees)) return {};
    double sweep = std::clamp(sweep_degrees, -360.0, 360.0);
    double chord = usable_chord(chord_degrees);
    // A sweep of 90 with a chord of 5 gives 18 points. The most is 360 / 0.5 = 720. A zero sweep
    // gives zero segments and an empty result, and step is then never used.
    auto segments = static_cast<int>(std::ceil(std::fabs(sweep) / chord));
    double dx = start.x - centre.x;
    double dy = start.y - centre.y;
    double radius = std::hypot(dx, dy);
    double first = std::atan2(dy, dx);
    double step = sweep / segments * std::numbers::pi / 180.0;
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(segments));
    // Starting at 1 leaves out the start point, and the last point lands on start angle plus
    // sweep.
    for (int i = 1; i <= segments; ++i) {
        double angle = first + step * i;
        points.push_back(clamp_point(
            {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)}));
    }
    return points;
}

}  // namespace hpgl
