#pragma once
// The entities of a drawing or of a block: groups are collected into the
// entity's values, and each code-0 group has the collected entity drawn.
#include <string>

#include "dxf_converter.h"

namespace mirv::dxf {

// Expansions nested deeper than this are not made.
inline constexpr std::size_t kBlockDepthLimit = 16;
// Groups replayed from block definitions in one conversion, at most.
inline constexpr std::uint64_t kExpansionBudget = 4'000'000;

// Reads entities until an ENDSEC, the end of the source or an error; then
// puts the device's pen back.
void read_entities(Converter& cv, GroupSource& source);

// How an INSERT places its block.
struct Insertion {
    Point at;
    double x_scale = 1, y_scale = 1, degrees = 0;
};

// Draws the block `name`, placed by `insertion` (or as defined, for the
// blocks of dimensions, when null) within the current placement. A name no
// block has is an error; a block already being expanded, or one nested too
// deep, is left out.
void expand_block(Converter& cv, const std::string& name, const Insertion* insertion);

// Clears the collected entity and its polyline points.
void reset_entity(Converter& cv);

}  // namespace mirv::dxf
