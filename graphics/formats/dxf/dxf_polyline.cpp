/*
 * Gathers mapped points for a polyline and records them with Polyline, in pieces when the buffer
 * fills. Each vertex remembers its bulge. The next vertex, or the first vertex when closing, is
 * then preceded by the arc points from bulge_arc. first_ and previous_ are in drawing units,
 * first_logical_ in logical points.
 */
#include "dxf_polyline.h"

#include <cmath>

#include "platform/gdi/dc.h"

namespace mirv::dxf {

namespace {
constexpr double kTiny = 1e-6;
constexpr int kChords = 9;
}  // namespace

std::vector<Point> bulge_arc(Point from, Point to, double bulge, double sign) {
    std::vector<Point> out;
    double dx = to.x - from.x, dy = to.y - from.y;
    double length = std::hypot(dx, dy);
    // For a zero-length chord the direction stays zero and the radius below comes out 0, so the
    // arc is dropped.
    Point u = length <= kTiny ? Point{} : Point{sign * dx / length, sign * dy / length};
    double sagitta = bulge * length / 2;
    // Radius from bulge b over chord c is c(1+b²)/(4b). For c = 2 and b = 1 (a half circle), r = 1
    // and the sagitta is 1, which puts the centre at the chord's midpoint.
    double radius = length * (1 + bulge * bulge) / (4 * bulge);
    if (!(radius > kTiny) || !std::isfinite(radius)) return out;
    Point centre{(from.x + to.x) / 2 + (radius - sagitta) * -u.y,
                 (from.y + to.y) / 2 + (radius - sagitta) * u.x};
    double theta = 4 * std::atan(bulge);
    double rx = from.x - centre.x, ry = from.y - centre.y;
    // The start point is turned about the centre in nine equal steps of theta/9. k runs 1 to 8,
    // leaving out both ends, since the vertices themselves are appended separately.
    for (int k = 1; k < kChords; ++k) {
        double t = sign * k * theta / kChords;
        double c = std::cos(t), s = std::sin(t);
        out.push_back({centre.x + rx * c - ry * s, centre.y + rx * s + ry * c});
    }
    return out;
}

void PolylineBuilder::append(Drawer& d, POINT p) {
    if (points_.size() == kPointLimit) {
        // A full buffer is recorded; the next piece starts where it ended.
        Polyline(d.dc(), points_.data(), static_cast<int>(points_.size()));
        POINT last = points_.back();
        points_.clear();
        points_.push_back(last);
    }
    points_.push_back(p);
}

void PolylineBuilder::bulge_points(Drawer& d, Point to) {
    // Bulges at or below kTiny count as straight segments.
    if (previous_bulge_ <= kTiny) return;
    for (Point p : bulge_arc(previous_, to, previous_bulge_, previous_sign_)) append(d, d.map(p));
}

void PolylineBuilder::vertex(Drawer& d, Point p, double bulge) {
    POINT logical = d.map(p);
    // The previous segment's arc points go in before this vertex, since the bulge belongs to the
    // way leading here.
    bulge_points(d, p);
    append(d, logical);
    if (!has_first_) {
        has_first_ = true;
        first_ = p;
        first_logical_ = logical;
    }
    previous_ = p;
    previous_bulge_ = std::fabs(bulge);
    previous_sign_ = bulge >= 0 ? 1.0 : -1.0;
}

void PolylineBuilder::point(Drawer& d, Point p) {
    POINT logical = d.map(p);
    append(d, logical);
    if (!has_first_) {
        has_first_ = true;
        first_ = p;
        first_logical_ = logical;
    }
    previous_ = p;
    // A chord point cancels any bulge still held, so no arc is put before the next point.
    previous_bulge_ = 0;
}

void PolylineBuilder::finish(Drawer& d, bool closed) {
    if (!points_.empty()) {
        // Closing follows the last vertex's bulge back to the first vertex. Nothing is recorded
        // when no point was appended, but the builder is cleared either way.
        if (closed && has_first_) {
            bulge_points(d, first_);
            append(d, first_logical_);
        }
        Polyline(d.dc(), points_.data(), static_cast<int>(points_.size()));
    }
    clear();
}

void PolylineBuilder::clear() {
    points_.clear();
    has_first_ = false;
    previous_bulge_ = 0;
    previous_sign_ = 1;
}

}  // namespace mirv::dxf
