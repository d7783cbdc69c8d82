#pragma once
// The HEADER, TABLES and BLOCKS sections.
#include "dxf_converter.h"

namespace mirv::dxf {

// Takes the drawing extents ($EXTMIN, $EXTMAX) and records the mapping
// when they are usable.
void read_header(Converter& cv);
// Takes the colour of every layer.
void read_tables(Converter& cv);
// Keeps every block definition for its expansions.
void read_blocks(Converter& cv);
// The mapping of a drawing whose extents are given from outside (a drawing
// without usable extents of its own), if not recorded yet.
void map_given_extents(Converter& cv);

}  // namespace mirv::dxf
