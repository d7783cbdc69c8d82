/*
 * Maps two-letter mnemonics to handlers that read an instruction's parameters from the tokenizer
 * and drive the Plotter. run_instruction looks the mnemonic up in a fixed table and runs its
 * handler, and skips the parameters of unknown mnemonics. Most handlers read all their parameters
 * first with read_parameters and act only when enough are present, so too few parameters mean
 * defaults or nothing drawn. The pen-move instructions instead read coordinate pairs one at a time
 * and then end the instruction. Label text runs to the plotter's current terminator, which DT
 * sets.
 */
#include "instructions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "arc_points.h"
#include "encoded_polyline.h"
#include "parameters.h"

namespace hpgl {

namespace {

// Labels longer than this are cut; the rest of their text is skipped.
constexpr std::size_t kMaxLabelLength = 4096;
// 10 mm times 1016 / 25.4 = 40 units per millimetre gives 400 units per centimetre.
constexpr double kUnitsPerCentimetre = 10.0 * kUnitsPerMillimetre;
// SR's default character size, as percentages of the plot area's width and height.
constexpr double kDefaultRelativeWidth = 0.75;  // percent of the plot area
constexpr double kDefaultRelativeHeight = 1.5;

using Handler = void (*)(Tokenizer&, Plotter&);

// Pairs of coordinates, each moving the pen in the current mode.
void move_through_coordinates(Tokenizer& tokens, Plotter& plotter) {
    // For "PD10,20,30;" the pen moves to (10, 20), and the 30, which has no y, is dropped.
    while (auto x = tokens.next_number()) {
        auto y = tokens.next_number();
        if (!y) break;  // an odd coordinate is ignored
        plotter.move_to(plotter.target(*x, *y));
    }
    tokens.end_instruction();
}

void pen_up(Tokenizer& t, Plotter& p) {
    // The pen state is set before any moves, so "PU;" with no coordinates only lifts the pen. PA
    // and PR likewise set a mode that lasts past the instruction.
    p.state().pen_down = false;
    move_through_coordinates(t, p);
}
void pen_down(Tokenizer& t, Plotter& p) {
    p.state().pen_down = true;
    move_through_coordinates(t, p);
}
void plot_absolute(Tokenizer& t, Plotter& p) {
    p.state().relative = false;
    move_through_coordinates(t, p);
}
void plot_relative(Tokenizer& t, Plotter& p) {
    p.state().relative = true;
    move_through_coordinates(t, p);
}

// IN's and DF's parameters are read and discarded.
void initialize(Tokenizer& t, Plotter& p) {
    read_parameters(t);
    p.initialize();
}
void set_defaults(Tokenizer& t, Plotter& p) {
    read_parameters(t);
    p.set_defaults();
}

void select_pen(Tokenizer& t, Plotter& p) {
    Parameters a = read_parameters(t);
    // With no parameter, pen 0 is selected.
    p.select_pen(a.has(1) ? a[0] : 0.0);
}

void line_type(Tokenizer& t, Plotter& p) {
    Parameters a = read_parameters(t);
    // The type is clamped to -8..8, so 12 becomes 8. Without a parameter the line is solid.
    if (a.has(1))
        p.set_line_type(static_cast<int>(std::clamp(a[0], -8.0, 8.0)));
    else
        p.set_line_type_solid();
}

void pen_width(Tokenizer& t, Plotter& p) {
    Parameters a = read_parameters(t);
    // Two parameters are passed on together, one is passed alone, and none means 0.35.
    if (a.has(2))
        p.set_pen_width(a[0], a[1]);
    else
        p.set_pen_width(a.has(1) ? a[0] : 0.35);
}

// The chord at index is used only when that many parameters exist; otherwise the 5-degree default
// applies.
double chord_of(const Parameters& a, std::size_t index) {
    return a.has(index + 1) ? a[index] : kDefaultChordAngle;
}

void circle(Tokenizer& t, Plotter& p) {
    Parameters a = read_parameters(t);
    // CI without a radius draws nothing.
    if (a.has(1)) p.circle(a[0], chord_of(a, 1));
}

void arc_absolute(Tokenizer& t, Plotter& p) {
    Parameters a = read_parameters(t);
    // AA needs the centre x, y and the sweep. With fewer than three parameters it draws nothing.
    if (a.has(3)) p.arc(clamp_point({a[0], a[1]}), a[2], chord_of(a, 3));
}
void arc_relative(Tokenizer& t, Plotter& p) {
    Parameters a = read_parameters(t);
    Point at = p.state().position;
    // The centre is an offset from the current position: at (100, 0), "AR50,0,90" arcs around
    // (150, 0).
    if (a.has(3)) p.arc(clamp_point({at.x + a[0], at.y + a[1]}), a[2], chord_of(a, 3));
}

Point absolute_corner(const Parameters& a, const Plotter&) { return clamp_point({a[0], a[1]}); }
Point relative_corner(const Parameters& a, const Plotter& p) {
    Point at = p.state().position;
    return clamp_point({at.x + a[0], at.y + a[1]});
}

template <Point (*corner)(const Parameters&, const Plotter&)>
void edge_rectangle(Tokenizer& t, Plotter& p) {
    Parameters a = read_parameters(t);
    // With fewer than two parameters no rectangle is drawn, in both the absolute and relative
    // forms.
    if (a.has(2)) p.edge_rectangle(corner(a, p));
}
template <Point (*corner)(const Parameters&, const Plotter&)>
void fill_rectangle(Tokenizer& t, Plotter& p) {
    Parameters a = read_parameters(t);
    if (a.has(2)) p.fill_rectangle(corner(a, p));
}

void label(Tokenizer& t, Plotter& p) {
    // The text runs up to the current terminator and is cut at 4096 bytes.
    p.label(t.read_label(p.state().label_terminator, kMaxLabelLength));
}

// DT t[,mode]: the terminator character follows the mnemonic directly; a
// ';' there (or nothing) restores the default.
void define_terminator(Tokenizer& t, Plotter& p) {
    auto c = t.peek();
    // A ';', NUL, newline, ESC or the end of the data right after DT restores the default and is
    // left unread. Any other byte is consumed as the new terminator, and the optional mode
    // parameter after it is read and ignored.
    if (!c || *c == ';' || *c == 0 || *c == '\n' || *c == 0x1B) {
        p.state().label_terminator = kDefaultLabelTerminator;
    } else {
        p.state().label_terminator = *t.next_byte();
    }
    read_parameters(t);
}

void set_direction(Plotter& p, const Parameters& a, double x_scale, double y_scale) {
    // With no direction given, labels run horizontally again. A zero vector keeps the previous
    // direction.
    if (!a.has(2)) {
        p.state().direction = {1.0, 0.0};
        return;
    }
    Point d{a[0] * x_scale, a[1] * y_scale};
    if (d.x != 0.0 || d.y != 0.0) p.state().direction = d;
}
void absolute_direction(Tokenizer& t, Plotter& p) {
    set_direction(p, read_parameters(t), 1.0, 1.0);
}
// Relative directions are fractions of the plot area's sides.
void relative_direction(Tokenizer& t, Plotter& p) {
    // For example, "DR0.5,1" gives a direction of half the plot area's width across and its full
    // height up.
    set_direction(p, read_parameters(t), kPlotAreaWidth, kPlotAreaHeight);
}

void set_char_size(Plotter& p, double width, double height) {
    // Sizes are stored by their magnitude, capped at kParameterLimit.
    p.state().char_width = std::min(std::fabs(width), kParameterLimit);
    p.state().char_height = std::min(std::fabs(height), kParameterLimit);
}
void absolute_size(Tokenizer& t, Plotter& p) {
    Parameters a = read_parameters(t);
    // "SI0.19,0.27" gives 0.19 * 400 = 76 by 0.27 * 400 = 108 units.
    if (a.has(2))
        set_char_size(p, a[0] * kUnitsPerCentimetre, a[1] * kUnitsPerCentimetre);
    else
        set_char_size(p, kDefaultCharWidth, kDefaultCharHeight);
}
void relative_size(Tokenizer& t, Plotter& p) {
    Parameters a = read_parameters(t);
    // A single parameter counts as none: both defaults are used.
    double w = a.has(2) ? a[0] : kDefaultRelativeWidth;
    double h = a.has(2) ? a[1] : kDefaultRelativeHeight;
    set_char_size(p, w / 100.0 * kPlotAreaWidth, h / 100.0 * kPlotAreaHeight);
}

void encoded_polyline(Tokenizer& t, Plotter& p) { run_encoded_polyline(t, p); }

// CO "text": a comment, skipped with its quoted text.
void comment(Tokenizer& t, Plotter&) {
    // Spaces and commas before the opening quote are skipped. Any other byte means there is no
    // quoted text, and nothing more is read.
    while (auto c = t.peek()) {
        if (*c == '"') break;
        if (*c != ' ' && *c != ',') return;
        t.next_byte();
    }
    // Consumes the opening quote. read_label with a length of 0 then reads to the closing quote
    // and keeps none of the text.
    t.next_byte();
    t.read_label('"', 0);
}

struct Instruction {
    std::string_view mnemonic;
    Handler run;
};

// SC, IP and IW have their parameters read and ignored.
constexpr std::array<Instruction, 27> kInstructions{{
    {"IN", initialize},
    {"DF", set_defaults},
    {"SP", select_pen},
    {"PU", pen_up},
    {"PD", pen_down},
    {"PA", plot_absolute},
    {"PR", plot_relative},
    {"LT", line_type},
    {"PW", pen_width},
    {"CI", circle},
    {"AA", arc_absolute},
    {"AR", arc_relative},
    {"EA", edge_rectangle<absolute_corner>},
    {"ER", edge_rectangle<relative_corner>},
    {"RA", fill_rectangle<absolute_corner>},
    {"RR", fill_rectangle<relative_corner>},
    {"LB", label},
    {"DT", define_terminator},
    {"DI", absolute_direction},
    {"DR", relative_direction},
    {"SI", absolute_size},
    {"SR", relative_size},
    {"PE", encoded_polyline},
    {"CO", comment},
    {"SC", [](Tokenizer& t, Plotter&) { read_parameters(t); }},
    {"IP", [](Tokenizer& t, Plotter&) { read_parameters(t); }},
    {"IW", [](Tokenizer& t, Plotter&) { read_parameters(t); }},
}};

}  // namespace

void run_instruction(std::string_view mnemonic, Tokenizer& tokens, Plotter& plotter) {
    // A linear search for an exact mnemonic match among the 27 entries.
    auto found = std::find_if(kInstructions.begin(), kInstructions.end(),
                              [&](const Instruction& i) { return i.mnemonic == mnemonic; });
    // Unknown instructions have their parameters skipped so that the next mnemonic is found.
    if (found == kInstructions.end())
        tokens.skip_unknown_parameters();
    else
        found->run(tokens, plotter);
}

}  // namespace hpgl
