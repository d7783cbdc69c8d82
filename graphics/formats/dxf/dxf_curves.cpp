#include "dxf_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dxf_polyline.h"
#include "platform/gdi/dc.h"

namespace mirv::dxf {

namespace {

constexpr double kRadians = std::numbers::pi / 180;
constexpr double kFullTurn = 2 * std::numbers::pi;
// Arcs this large (logical units) are recorded as lines.
constexpr double kLargestArc = 10000;
// Chords of a full turn of a curve drawn as polyline.
constexpr int kChordsPerTurn = 72;

Point point_of(const Entity& e, int i) { return {e.x[i], e.y[i]}; }

// The curve c + u cos t + v sin t from t0 to t1 as chords.
void draw_chords(Drawer& d, Point c, Point u, Point v, double t0, double t1) {
    double sweep = t1 - t0;
    if (!(sweep > 0) || sweep > kFullTurn) sweep = kFullTurn;
    int chords = std::max(4, static_cast<int>(std::ceil(kChordsPerTurn * sweep / kFullTurn)));
    PolylineBuilder line;
    for (int k = 0; k <= chords; ++k) {
        double t = t0 + sweep * k / chords;
        double cs = std::cos(t), sn = std::sin(t);
        line.point(d, {c.x + u.x * cs + v.x * sn, c.y + u.y * cs + v.y * sn});
    }
    line.finish(d, false);
}

// An arc or circle in drawing coordinates, mapped directly.
struct Circle {
    Point centre;
    double radius;
};

Circle placed_circle(Drawer& d, Point centre, double r) {
    return {d.placement().apply(centre), r * d.placement().length_factor()};
}

// Counts the points of an arc every ten degrees (and its end) into the
// bounds, for a drawing that takes its extents from its entities.
void include_arc(Drawer& d, Point c, double r, double a1, double a2) {
    if (a2 < a1) a2 += kFullTurn;
    double sweep = a2 - a1;
    if (!(sweep <= kFullTurn)) sweep = kFullTurn;
    constexpr int kSteps = 36;
    for (int k = 0; k <= kSteps; ++k) {
        double a = a1 + sweep * k / kSteps;
        d.include({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
}

// Logical coordinates of a point of the drawing, not counted into the
// bounds.
POINT logical(const Drawer& d, Point p) { return {d.logical_x(p.x), d.logical_y(p.y)}; }

}  // namespace

void draw_arc(Drawer& d, const Entity& e) {
    Point c = point_of(e, 0);
    double r = e.real[0], a1 = e.angle[0] * kRadians, a2 = e.angle[1] * kRadians;
    if (!d.placement().is_similarity()) {
        draw_chords(d, c, {r, 0}, {0, r}, a1, a2 < a1 ? a2 + kFullTurn : a2);
        return;
    }
    POINT start = d.map({c.x + r * std::cos(a1), c.y + r * std::sin(a1)});
    POINT end = d.map({c.x + r * std::cos(a2), c.y + r * std::sin(a2)});
    // A mirrored block turns its arcs the other way.
    if (d.placement().mirrors()) std::swap(start, end);
    Circle placed = placed_circle(d, c, r);
    if (placed.radius * d.scale() >= kLargestArc) {
        MoveToEx(d.dc(), start.x, start.y, nullptr);
        LineTo(d.dc(), end.x, end.y);
        return;
    }
    include_arc(d, c, r, a1, a2);
    Point pc = placed.centre;
    double pr = placed.radius;
    POINT low = logical(d, {pc.x - pr, pc.y - pr});
    POINT high = logical(d, {pc.x + pr, pc.y + pr});
    Arc(d.dc(), low.x, low.y, high.x, high.y, start.x, start.y, end.x, end.y);
}

void draw_circle(Drawer& d, const Entity& e) {
    Point c = point_of(e, 0);
    double r = e.real[0];
    if (!d.placement().is_similarity()) {
        draw_chords(d, c, {r, 0}, {0, r}, 0, kFullTurn);
        return;
    }
    Circle placed = placed_circle(d, c, r);
    Point pc = placed.centre;
    double pr = placed.radius;
    POINT low = d.map_placed({pc.x - pr, pc.y - pr});
    POINT high = d.map_placed({pc.x + pr, pc.y + pr});
    Ellipse(d.dc(), low.x, low.y, high.x, high.y);
}

void draw_ellipse(Drawer& d, const Entity& e) {
    Point c = point_of(e, 0), u = point_of(e, 1);
    double ratio = e.real[0];
    Point v{-u.y * ratio, u.x * ratio};
    double t0 = e.real[1], t1 = e.real[2];
    if (t1 <= t0) t1 += kFullTurn;
    draw_chords(d, c, u, v, t0, t1);
}

}  // namespace mirv::dxf
