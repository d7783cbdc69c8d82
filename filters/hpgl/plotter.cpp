/*
 * Carries out plotter operations on a PlotterState and records what is drawn in a Drawing. Moves,
 * arcs and labels advance the position. Lines are drawn only while the pen is down and the
 * selected pen is not 0, while circles and rectangles draw whenever the pen is not 0. Wherever
 * continuity ends, the operations call lift on the drawing, so separate pieces become separate
 * polylines.
 */
#include "plotter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arc_points.h"

namespace hpgl {

namespace {

constexpr double kMaxPenWidthMillimetres = 100.0;
// A character cell is one and a half characters wide and two tall.
constexpr double kAdvancePerWidth = 1.5;
constexpr double kLineSpacingPerHeight = 2.0;

int pen_number(double number) {
    if (!(number >= 1.0)) return 0;  // negative, zero and NaN pens draw nothing
    // The clamp before the integer cast keeps huge numbers from overflowing. 9 gives (8 % 8) + 1 =
    // 1, and 2.7 truncates to 2.
    auto n = static_cast<long long>(std::min(number, kParameterLimit));
    return static_cast<int>((n - 1) % kPenCount) + 1;
}

double pen_width_units(double millimetres) {
    // NaN and negative widths fall back to the default, and widths are capped at 100 mm.
    if (!(millimetres >= 0.0)) return kDefaultPenWidth;
    return std::min(millimetres, kMaxPenWidthMillimetres) * kUnitsPerMillimetre;
}

Point offset(Point p, Point direction, double distance) {
    return {p.x + direction.x * distance, p.y + direction.y * distance};
}

}  // namespace

void Plotter::initialize() { state_ = PlotterState{}; }

void Plotter::set_defaults() {
    PlotterState fresh;
    // Only position, pen and pen widths survive; every other mode returns to its default.
    fresh.position = state_.position;
    fresh.pen = state_.pen;
    fresh.pen_widths = state_.pen_widths;
    state_ = fresh;
}

void Plotter::select_pen(double number) {
    state_.pen = pen_number(number);
    // Lifting makes lines in the new pen start a polyline of their own.
    drawing_.lift();
}

void Plotter::set_pen_width(double millimetres) {
    state_.pen_widths.fill(pen_width_units(millimetres));
}

void Plotter::set_pen_width(double millimetres, double pen) {
    int n = pen_number(pen);
    // Pen 0, negative or NaN numbers leave the widths unchanged.
    if (n != 0) state_.pen_widths[static_cast<std::size_t>(n)] = pen_width_units(millimetres);
}

void Plotter::set_line_type(int type) {
    // The sign is dropped, so LT-6 and LT6 both give dash_dot_dot; 2, 3 and anything above 6 give
    // dash.
    switch (std::abs(type)) {
        case 0:
        case 1: state_.line_style = LineStyle::dot; break;
        case 4: state_.line_style = LineStyle::dash_dot; break;
        case 5:
        case 6: state_.line_style = LineStyle::dash_dot_dot; break;
        default: state_.line_style = LineStyle::dash; break;
    }
}

Pen Plotter::pen() const {
    // pen_widths has an entry for index 0, so pen 0 is a valid lookup.
    return {pen_colour(state_.pen), state_.pen_widths[static_cast<std::size_t>(state_.pen)],
            state_.line_style};
}

Point Plotter::target(double x, double y) const {
    if (state_.relative) return clamp_point({state_.position.x + x, state_.position.y + y});
    return clamp_point({x, y});
}

void Plotter::move_to(Point to) {
    // The line runs from the old position. When nothing is drawn, lift keeps the next drawn line
    // from attaching to earlier ones.
    if (state_.pen_down && drawing_pen())
        drawing_.line(state_.position, to, pen());
    else
        drawing_.lift();
    state_.position = to;
}

// An arc that draws nothing only moves the pen to its end, found with the
// coarsest chords: its end does not depend on them.
void Plotter::arc(Point centre, double sweep, double chord) {
    bool draws = state_.pen_down && drawing_pen();
    // Drawn points each pass through move_to, so the arc continues the current polyline.
    std::vector<Point> points = arc_points(centre, state_.position, sweep, draws ? chord : 180.0);
    if (!draws) {
        if (!points.empty()) state_.position = points.back();
        drawing_.lift();
        return;
    }
    for (Point p : points) move_to(p);
}

void Plotter::circle(double radius, double chord) {
    if (!drawing_pen()) return;
    Point centre = state_.position;
    // The circle starts on its positive x side. start is put before arc_points' output so the
    // polyline begins there. The position is left unchanged.
    Point start = clamp_point({centre.x + radius, centre.y});
    std::vector<Point> points = arc_points(centre, start, 360.0, chord);
    if (!points.empty()) {
        points.insert(points.begin(), start);
        drawing_.polyline(std::move(points), pen());
    }
    drawing_.lift();
}

std::vector<Point> Plotter::rectangle(Point corner) const {
    Point p = state_.position;
    // The fifth point repeats the first, which closes the outline.
    return {p, {corner.x, p.y}, corner, {p.x, corner.y}, p};
}

void Plotter::edge_rectangle(Point corner) {
    if (drawing_pen()) drawing_.polyline(rectangle(corner), pen());
    drawing_.lift();
}

void Plotter::fill_rectangle(Point corner) {
    if (drawing_pen()) {
        std::vector<Point> points = rectangle(corner);
        // The polygon drops the repeated closing point.
        points.pop_back();
        drawing_.filled_polygon(std::move(points), pen());
    }
    drawing_.lift();
}

// Carriage return, line feed and backspace move the pen as on a plotter;
// other control characters are not drawn.
void Plotter::label(const std::string& text) {
    double length = std::hypot(state_.direction.x, state_.direction.y);
    // The direction is normalised, so DI0,1 gives angle 90.
    Point along{state_.direction.x / length, state_.direction.y / length};
    Point across{-along.y, along.x};
    // The default 114 units wide gives an advance of 171, and 150 tall gives a line step of 300.
    double advance = kAdvancePerWidth * state_.char_width;
    double line_step = kLineSpacingPerHeight * state_.char_height;
    LabelLook look{std::atan2(along.y, along.x) * 180.0 / std::numbers::pi, state_.char_width,
                   state_.char_height};

    Point pos = state_.position;
    Point line_start = pos;
    Point run_origin = pos;
    std::string run;
    // A run of printable characters becomes one label at its first character. Any control motion
    // and the end of the text flush the run, and with pen 0 the run is discarded.
    auto flush = [&] {
        if (!run.empty() && drawing_pen())
            drawing_.label(clamp_point(run_origin), std::move(run), look, pen_colour(state_.pen));
        run.clear();
    };
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\r') {
            flush();
            pos = line_start;
        } else if (c == '\n') {
            flush();
            // Both line_start and pos move down a step, so "AB\r\nC" puts C 300 units below A.
            line_start = offset(line_start, across, -line_step);
            pos = offset(pos, across, -line_step);
        } else if (c == '\b') {
            flush();
            pos = offset(pos, along, -advance);
        } else if (c >= 0x20 && c != 0x7F) {
            if (run.empty()) run_origin = pos;
            run.push_back(ch);
            pos = offset(pos, along, advance);
        }
    }
    flush();
    drawing_.lift();
    // "AB" written from the origin leaves the pen at 342.
    state_.position = clamp_point(pos);
}

}  // namespace hpgl
