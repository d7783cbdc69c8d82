#pragma once
// Polylines point by point: vertices with their bulges (a bulge turns the
// way to the next vertex into a circular arc of nine chords), recorded as
// one Polyline, or in pieces of at most kPointLimit points when longer.
#include <vector>

#include "dxf_drawer.h"

namespace mirv::dxf {

inline constexpr std::size_t kPointLimit = 12288;

class PolylineBuilder {
public:
    // Adds a vertex of the current block (drawing units) with the bulge of
    // the way from it to the next vertex.
    void vertex(Drawer& d, Point p, double bulge);
    // A point without bulge bookkeeping (chords of curves).
    void point(Drawer& d, Point p);
    // Records what is left; a closed polyline goes back to its first vertex,
    // along the last vertex's bulge.
    void finish(Drawer& d, bool closed);
    // Forgets everything without recording.
    void clear();
    bool empty() const { return points_.empty() && !has_first_; }

private:
    void append(Drawer& d, POINT p);
    void bulge_points(Drawer& d, Point to);

    std::vector<POINT> points_;
    bool has_first_ = false;
    Point first_;
    POINT first_logical_{};
    Point previous_;
    double previous_bulge_ = 0;  // absolute value
    double previous_sign_ = 1;
};

// The points strictly between `from` and `to` on the arc of bulge
// `bulge` (absolute) turning the way of `sign`: eight of them, or none when
// the arc is degenerate.
std::vector<Point> bulge_arc(Point from, Point to, double bulge, double sign);

}  // namespace mirv::dxf
