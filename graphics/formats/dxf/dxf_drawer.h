#pragma once
// The recording side of a conversion: the metafile device, the mapping of
// drawing units to logical units (the top of the drawing is logical 0, the
// width plus the height of the drawing about 5000 units), the placement of
// the block being expanded, and the bounds of everything drawn (in drawing
// units), from which a drawing without usable extents gets its own.
#include <cmath>
#include <limits>

#include "mirv32.h"
#include "platform/gdi/dc.h"

namespace mirv::dxf {

struct Point {
    double x = 0;
    double y = 0;
};

struct Extents {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    // Finite, not inverted, and of a width plus height above 0.
    bool usable() const;
};

// Where a block's own coordinates land in the drawing:
// x' = a x + c y + e, y' = b x + d y + f.
struct Placement {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Point turn(Point v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Rotation and uniform scale only (lengths scale alike in every
    // direction, circles stay circles).
    bool is_similarity() const;
    // The length factor of a similarity; the mean one otherwise.
    double length_factor() const { return std::sqrt(std::fabs(a * d - b * c)); }
    bool mirrors() const { return a * d - b * c < 0; }
    double rotation_degrees() const;
    // This placement after `inner`: a point of the inner block goes through
    // `inner` first.
    Placement then(const Placement& inner) const;
};

// Placement of a block inserted at `at`, scaled, turned by `degrees`, with
// its base point `base` at the insertion point.
Placement insertion_placement(Point at, double x_scale, double y_scale, double degrees, Point base);

class Bounds {
public:
    void add(Point p);
    bool empty() const { return empty_; }
    // The bounds as extents, widened where they have no width and height.
    Extents extents() const;

private:
    bool empty_ = true;
    Extents e_;
};

// A logical coordinate, kept within what a metafile can hold.
int to_logical(double v);

class Drawer {
public:
    explicit Drawer(HDC dc) : dc_(dc) {}
    HDC dc() const { return dc_; }

    // Takes the extents for the mapping and records the mapping; a second
    // call records nothing.
    void set_mapping(const Extents& e);
    bool has_mapping() const { return mapped_; }
    double scale() const { return scale_; }
    const Extents& extents() const { return ext_; }

    // Logical coordinates of a drawing point (placement not applied).
    int logical_x(double x) const { return to_logical((x - ext_.xmin) * scale_ + 0.5); }
    int logical_y(double y) const { return to_logical((ext_.ymax - y) * scale_ + 0.5); }
    // A point of the current block: placed, counted into the bounds, mapped.
    POINT map(Point block_point);
    // A point of the drawing (placed already): counted, mapped.
    POINT map_placed(Point drawing_point);
    // Counts a point of the current block into the bounds only.
    void include(Point block_point) { bounds_.add(placement_.apply(block_point)); }

    const Placement& placement() const { return placement_; }
    void set_placement(const Placement& p) { placement_ = p; }
    const Bounds& bounds() const { return bounds_; }

private:
    HDC dc_;
    bool mapped_ = false;
    double scale_ = 0;
    Extents ext_;
    Placement placement_;
    Bounds bounds_;
};

}  // namespace mirv::dxf
