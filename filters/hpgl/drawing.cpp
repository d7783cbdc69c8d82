/*
 * Records shapes while charging each point and each label character against fixed budgets; once
 * any request exceeds a budget, overflowed_ stays set and every later request is refused. line
 * joins consecutive strokes of the same pen into one polyline while the stroke is open. polyline,
 * filled_polygon and label close the stroke, and so does lift.
 */
#include "drawing.h"

#include <utility>

namespace hpgl {

bool Drawing::spend_points(std::size_t count) {
    // Comparing against the remaining budget, instead of adding points_ + count, cannot wrap.
    // points_ never exceeds kMaxPoints, so the subtraction never goes below zero.
    if (overflowed_ || count > kMaxPoints - points_) {
        overflowed_ = true;
        return false;
    }
    points_ += count;
    return true;
}

bool Drawing::line(Point from, Point to, const Pen& pen) {
    if (open_ && !shapes_.empty()) {
        Shape& last = shapes_.back();
        if (last.kind == ShapeKind::polyline && last.pen == pen && last.points.back() == from) {
            // A move onto the stroke's own end adds nothing and costs nothing.
            if (to == from) return true;
            // A dot that the pen goes on from becomes the line's start.
            if (last.points.size() == 2 && last.points.front() == last.points.back()) {
                last.points.back() = to;
                return true;
            }
            if (!spend_points(1)) return false;
            last.points.push_back(to);
            return true;
        }
    }
    // A new stroke costs two points even when it is a dot with from == to.
    if (!spend_points(2)) return false;
    shapes_.push_back({ShapeKind::polyline, pen, {from, to}, {}, {}});
    open_ = true;
    return true;
}

bool Drawing::polyline(std::vector<Point> points, const Pen& pen) {
    open_ = false;
    if (points.empty() || !spend_points(points.size())) return false;
    shapes_.push_back({ShapeKind::polyline, pen, std::move(points), {}, {}});
    return true;
}

bool Drawing::filled_polygon(std::vector<Point> points, const Pen& pen) {
    open_ = false;
    if (points.empty() || !spend_points(points.size())) return false;
    shapes_.push_back({ShapeKind::filled_polygon, pen, std::move(points), {}, {}});
    return true;
}

bool Drawing::label(Point origin, std::string text, const LabelLook& look, Colour colour) {
    open_ = false;
    // Empty text succeeds without adding a shape, but the stroke is still closed.
    if (text.empty()) return true;
    if (overflowed_ || text.size() > kMaxLabelCharacters - label_characters_) {
        overflowed_ = true;
        return false;
    }
    label_characters_ += text.size();
    // A label's colour travels in a solid pen of zero width.
    Pen pen{colour, 0.0, LineStyle::solid};
    shapes_.push_back({ShapeKind::label, pen, {origin}, std::move(text), look});
    return true;
}

}  // namespace hpgl
