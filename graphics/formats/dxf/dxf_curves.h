#pragma once
// Arcs, circles and ellipses. Within a block placed with unequal scales
// arcs and circles become polylines of chords, as ellipses always are.
#include "dxf_drawer.h"
#include "dxf_entity.h"

namespace mirv::dxf {

// Centre (10, 20), radius 40, from angle 50 to angle 51 counter-clockwise;
// as a line from its start to its end point when too large for an arc.
void draw_arc(Drawer& d, const Entity& e);
// Centre (10, 20), radius 40, not filled.
void draw_circle(Drawer& d, const Entity& e);
// Centre (10, 20), end of the major axis (11, 21) from the centre, minor to
// major ratio 40, from parameter 41 to parameter 42 (radians).
void draw_ellipse(Drawer& d, const Entity& e);

}  // namespace mirv::dxf
