/*
 * Implements the mapping, placement and bounds arithmetic. Placements compose as affine matrices,
 * and Bounds collects the finite placed points. Drawer records an anisotropic mapping once, then
 * maps each point through the current placement into clamped 16-bit logical coordinates, counting
 * it into the bounds on the way.
 */
#include "dxf_drawer.h"

#include <algorithm>
#include <numbers>

namespace mirv::dxf {

bool Extents::usable() const {
    double w = xmax - xmin, h = ymax - ymin;
    // Requiring 5000 / (w + h) to be finite rules out sums so tiny that the scale would overflow.
    return std::isfinite(w) && std::isfinite(h) && w >= 0 && h >= 0 && w + h > 0 &&
           std::isfinite(5000 / (w + h));
}

bool Placement::is_similarity() const {
    constexpr double kTolerance = 1e-9;
    // The tolerance is relative to the largest coefficient. For example, a = d = 2 with b = c = 0
    // passes, while a = 2 with d = 1 fails.
    double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
    if (!(scale > 0) || !std::isfinite(scale)) return false;
    bool rotation =
        std::fabs(a - d) <= kTolerance * scale && std::fabs(b + c) <= kTolerance * scale;
    // A reflection has a = -d and b = c; for example, a = 1, d = -1.
    bool mirrored =
        std::fabs(a + d) <= kTolerance * scale && std::fabs(b - c) <= kTolerance * scale;
    return rotation || mirrored;
}

double Placement::rotation_degrees() const { return std::atan2(b, a) * 180 / std::numbers::pi; }

Placement Placement::then(const Placement& inner) const {
    // The matrix product of this and inner. For example, an inner offset e = 5 under an outer
    // scale a = 2 becomes 10 plus the outer e.
    return {a * inner.a + c * inner.b,     b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,     b * inner.c + d * inner.d,
            a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
}

Placement insertion_placement(Point at, double x_scale, double y_scale, double degrees,
                              Point base) {
    double t = degrees * std::numbers::pi / 180;
    double cs = std::cos(t), sn = std::sin(t);
    Placement p{cs * x_scale, sn * x_scale, -sn * y_scale, cs * y_scale, 0, 0};
    // The offset is chosen so that the base lands on at. For example, base (1,0) at scale 2 with
    // no turn moves to (2,0), so an insertion at (10,10) gives e = 8 and f = 10.
    Point moved = p.turn(base);
    p.e = at.x - moved.x;
    p.f = at.y - moved.y;
    return p;
}

void Bounds::add(Point p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (empty_) {
        e_ = {p.x, p.x, p.y, p.y};
        empty_ = false;
        return;
    }
    e_.xmin = std::min(e_.xmin, p.x);
    e_.xmax = std::max(e_.xmax, p.x);
    e_.ymin = std::min(e_.ymin, p.y);
    e_.ymax = std::max(e_.ymax, p.y);
}

Extents Bounds::extents() const {
    // When nothing was drawn, the result is the unit square at the origin.
    if (empty_) return {0, 1, 0, 1};
    Extents e = e_;
    if (!e.usable()) {
        // A single point (or bounds too tiny to divide by): a unit square
        // around it.
        e.xmin -= 0.5;
        e.xmax += 0.5;
        e.ymin -= 0.5;
        e.ymax += 0.5;
    }
    // If widening still leaves the extents unusable, the unit square at the origin is used.
    return e.usable() ? e : Extents{0, 1, 0, 1};
}

int to_logical(double v) {
    // NaN compares unequal to itself and maps to 0. Other values are floored and clamped to the
    // 16-bit range.
    if (!(v == v)) return 0;
    double f = std::floor(v);
    return static_cast<int>(std::clamp(f, -32768.0, 32767.0));
}

void Drawer::set_mapping(const Extents& e) {
    // Only the first call takes effect, so the extents and the scale stay fixed for the whole
    // recording.
    if (mapped_) return;
    mapped_ = true;
    ext_ = e;
    // For example, extents 0..100 by 0..50 give a scale of 5000 / 150, about 33.3.
    scale_ = 5000 / ((e.xmax - e.xmin) + (e.ymax - e.ymin));
    SetMapMode(dc_, MM_ANISOTROPIC);
    // The window extent comes from the logical far corner; because y is flipped, ymin is the
    // bottom edge.
    SetWindowExtEx(dc_, logical_x(ext_.xmax) + 1, logical_y(ext_.ymin) + 1, nullptr);
    SetWindowOrgEx(dc_, 0, 0, nullptr);
    SetTextAlign(dc_, TA_BOTTOM);
    SetBkMode(dc_, TRANSPARENT);
}

POINT Drawer::map(Point block_point) { return map_placed(placement_.apply(block_point)); }

POINT Drawer::map_placed(Point p) {
    // The point is counted before it is mapped, so the bounds stay in drawing units.
    bounds_.add(p);
    return {logical_x(p.x), logical_y(p.y)};
}

}  // namespace mirv::dxf
