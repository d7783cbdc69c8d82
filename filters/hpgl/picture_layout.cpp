/*
 * Finds where a drawing lies and how far it must shrink to fit 16-bit metafile coordinates.
 * plan_layout feeds each shape's points, or a label's rotated text box, into an Extent that stores
 * y negated, then widens it by the widest pen. It then picks a whole-number division factor and
 * rounds the box outward in divided units. The writer later converts each point and width with map
 * and length, using the same factor.
 */
#include "picture_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace hpgl {

namespace {

// A label's glyphs reach above the capital height and below the baseline.
constexpr double kLabelAscent = 1.4;
constexpr double kLabelDescent = 0.4;
constexpr double kLabelAdvance = 1.5;

// The extent of the drawing in plotter units, y already turned downward.
class Extent {
public:
    void add(Point p) {
        min_x_ = std::min(min_x_, p.x);
        max_x_ = std::max(max_x_, p.x);
        min_y_ = std::min(min_y_, -p.y);
        max_y_ = std::max(max_y_, -p.y);
    }
    void add_label(const Shape& label);
    // Every add moves both axes, so x alone tells. A fresh Extent is empty because its minimum
    // starts above its maximum.
    bool empty() const { return min_x_ > max_x_; }
    void widen(double margin) {
        min_x_ -= margin;
        min_y_ -= margin;
        max_x_ += margin;
        max_y_ += margin;
    }
    double min_x_ = std::numeric_limits<double>::max();
    double max_x_ = std::numeric_limits<double>::lowest();
    double min_y_ = std::numeric_limits<double>::max();
    double max_y_ = std::numeric_limits<double>::lowest();
};

// The four corners of the label's text cell row.
void Extent::add_label(const Shape& label) {
    double angle = label.look.angle_degrees * std::numbers::pi / 180.0;
    Point along{std::cos(angle), std::sin(angle)};
    Point across{-along.y, along.x};
    // At angle 0 with width 114, "AB" is 1.5 × 114 × 2 = 342 units long.
    double length = kLabelAdvance * label.look.char_width * static_cast<double>(label.text.size());
    double up = kLabelAscent * label.look.char_height;
    double down = -kLabelDescent * label.look.char_height;
    Point o = label.points.front();
    // The corners are in plotter space; add negates their y.
    for (double a : {0.0, length})
        for (double c : {down, up})
            add({o.x + along.x * a + across.x * c, o.y + along.y * a + across.y * c});
}

double division_factor(const Extent& e) {
    // With x from -14 to 100014 and y from -14 to 50014, magnitude and span both need ceil(3.05) =
    // 4. From -40014 to 40014, magnitude needs only 2 but the span of 80028 needs 3, so the factor
    // is 3.
    double magnitude = std::max(
        {std::fabs(e.min_x_), std::fabs(e.max_x_), std::fabs(e.min_y_), std::fabs(e.max_y_)});
    double span = std::max(e.max_x_ - e.min_x_, e.max_y_ - e.min_y_);
    // The span allows for rounding the box's sides outward.
    return std::max(
        {1.0, std::ceil(magnitude / kMetafileLimit), std::ceil(span / (kMetafileLimit - 2.0))});
}

}  // namespace

MetafilePoint PictureLayout::map(Point p) const {
    // y is negated before dividing, and the clamp keeps the result inside int16.
    auto x = std::clamp(std::round(p.x / factor), -kMetafileLimit, kMetafileLimit);
    auto y = std::clamp(std::round(-p.y / factor), -kMetafileLimit, kMetafileLimit);
    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

std::int16_t PictureLayout::length(double plotter_units) const {
    // Never below 1, so a thin pen is at least one unit wide.
    return static_cast<std::int16_t>(
        std::clamp(std::round(plotter_units / factor), 1.0, kMetafileLimit));
}

std::optional<PictureLayout> plan_layout(const Drawing& drawing) {
    Extent extent;
    // Starting at 1 keeps the margin at least one unit; labels add no pen width.
    double widest_pen = 1.0;
    for (const Shape& shape : drawing.shapes()) {
        if (shape.kind == ShapeKind::label) {
            extent.add_label(shape);
            continue;
        }
        for (Point p : shape.points) extent.add(p);
        widest_pen = std::max(widest_pen, shape.pen.width);
    }
    // Only a drawing with no points and no labels leaves the extent empty.
    if (extent.empty()) return std::nullopt;
    extent.widen(widest_pen);

    PictureLayout layout;
    layout.factor = division_factor(extent);
    // floor and ceil round outward so every rounded point stays inside. With factor 4, -14/4 =
    // -3.5 gives -4, and 100014/4 gives 25004.
    layout.left = static_cast<std::int32_t>(std::floor(extent.min_x_ / layout.factor));
    layout.top = static_cast<std::int32_t>(std::floor(extent.min_y_ / layout.factor));
    layout.right = static_cast<std::int32_t>(std::ceil(extent.max_x_ / layout.factor));
    layout.bottom = static_cast<std::int32_t>(std::ceil(extent.max_y_ / layout.factor));
    // At factor 4 this gives 1016/4 = 254; the max keeps it at least 1.
    layout.inch =
        static_cast<std::uint16_t>(std::max(1.0, std::round(kUnitsPerInch / layout.factor)));
    return layout;
}

}  // namespace hpgl
