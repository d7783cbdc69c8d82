#pragma once
// The state of the plotter between instructions.
#include <array>
#include <cstdint>

#include "drawing.h"
#include "geometry.h"

namespace hpgl {

// Pens are numbered 0 (none) to kPenCount; higher numbers wrap around.
inline constexpr int kPenCount = 8;
inline constexpr double kDefaultPenWidth = 0.35 * kUnitsPerMillimetre;
// The default character size: 0.285 cm wide, 0.375 cm tall.
inline constexpr double kDefaultCharWidth = 2.85 * kUnitsPerMillimetre;
inline constexpr double kDefaultCharHeight = 3.75 * kUnitsPerMillimetre;
inline constexpr std::uint8_t kDefaultLabelTerminator = 0x03;
// Relative character sizes are taken from a fixed plotting area, as
// scaling points are not followed: 10 by 7.5 inches.
inline constexpr double kPlotAreaWidth = 10.0 * kUnitsPerInch;
inline constexpr double kPlotAreaHeight = 7.5 * kUnitsPerInch;

struct PlotterState {
    Point position;
    bool pen_down = false;
    bool relative = false;
    int pen = 1;
    LineStyle line_style = LineStyle::solid;
    std::array<double, kPenCount + 1> pen_widths{};  // plotter units, by pen
    Point direction{1.0, 0.0};                       // of label baselines
    double char_width = kDefaultCharWidth;
    double char_height = kDefaultCharHeight;
    std::uint8_t label_terminator = kDefaultLabelTerminator;

    PlotterState() { pen_widths.fill(kDefaultPenWidth); }
};

}  // namespace hpgl
