#pragma once
// Drawing the collected entity when its next code-0 group arrives.
#include "dxf_converter.h"

namespace mirv::dxf {

void draw_pending(Converter& cv);
// Selects the pen of the collected entity's colour and line type.
void choose_pen(Converter& cv);
// SEQEND: records the polyline of the vertices so far.
void finish_polyline(Converter& cv);

}  // namespace mirv::dxf
