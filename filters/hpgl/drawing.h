#pragma once
// What a plotter program draws, in plotter units and drawing order: pen
// strokes, filled rectangles and labels.
#include <cstddef>
#include <string>
#include <vector>

#include "geometry.h"
#include "pen_table.h"

namespace hpgl {

// The total number of points a drawing may hold.
inline constexpr std::size_t kMaxPoints = 4u * 1024u * 1024u;
// The total number of label characters a drawing may hold.
inline constexpr std::size_t kMaxLabelCharacters = 1024u * 1024u;

// Line styles a stroke can have.
enum class LineStyle { solid, dot, dash, dash_dot, dash_dot_dot };

struct Pen {
    Colour colour = 0;
    double width = 0.0;  // plotter units
    LineStyle style = LineStyle::solid;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct LabelLook {
    double angle_degrees = 0.0;  // of the baseline, counter-clockwise
    double char_width = 0.0;     // plotter units
    double char_height = 0.0;    // plotter units, of capital letters
};

enum class ShapeKind { polyline, filled_polygon, label };

struct Shape {
    ShapeKind kind = ShapeKind::polyline;
    Pen pen;
    std::vector<Point> points;  // the label's origin for a label
    std::string text;
    LabelLook look;
};

class Drawing {
public:
    // Adds a pen stroke from `from` to `to`, extending the last stroke when
    // it ends at `from` with the same pen. False when the point budget is
    // spent.
    bool line(Point from, Point to, const Pen& pen);
    // Ends the current stroke: the next line starts a new one.
    void lift() { open_ = false; }
    // A closed outline or filled polygon of its own.
    bool polyline(std::vector<Point> points, const Pen& pen);
    bool filled_polygon(std::vector<Point> points, const Pen& pen);
    bool label(Point origin, std::string text, const LabelLook& look, Colour colour);

    const std::vector<Shape>& shapes() const { return shapes_; }
    // True when something was refused for lack of budget.
    bool overflowed() const { return overflowed_; }

private:
    bool spend_points(std::size_t count);

    std::vector<Shape> shapes_;
    std::size_t points_ = 0;
    std::size_t label_characters_ = 0;
    bool open_ = false;
    bool overflowed_ = false;
};

}  // namespace hpgl
