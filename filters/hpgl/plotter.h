#pragma once
// The plotter's operations: they change its state and draw into a drawing.
#include <string>

#include "drawing.h"
#include "plotter_state.h"

namespace hpgl {

class Plotter {
public:
    explicit Plotter(Drawing& drawing) : drawing_(drawing) {}

    PlotterState& state() { return state_; }
    const PlotterState& state() const { return state_; }

    // Everything back to the start-up state (IN).
    void initialize();
    // The default modes, keeping position and pen (DF).
    void set_defaults();
    void select_pen(double number);
    void set_pen_width(double millimetres);
    void set_pen_width(double millimetres, double pen);
    void set_line_type(int type);
    void set_line_type_solid() { state_.line_style = LineStyle::solid; }

    // The point an instruction's coordinate pair names, in the current
    // absolute or relative mode.
    Point target(double x, double y) const;
    // Moves to `to`, drawing when the pen is down.
    void move_to(Point to);
    // An arc around `centre` through `sweep` degrees, drawn when the pen is
    // down; the pen ends at its end.
    void arc(Point centre, double sweep, double chord);
    // A circle around the current position, always drawn; the pen stays.
    void circle(double radius, double chord);
    // A rectangle with the current position and `corner` as opposite
    // corners, outlined or filled with the pen's colour.
    void edge_rectangle(Point corner);
    void fill_rectangle(Point corner);
    // A label at the current position; the pen ends after its last
    // character.
    void label(const std::string& text);

private:
    bool drawing_pen() const { return state_.pen != 0; }
    Pen pen() const;
    std::vector<Point> rectangle(Point corner) const;

    Drawing& drawing_;
    PlotterState state_;
};

}  // namespace hpgl
