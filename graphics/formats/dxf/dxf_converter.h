#pragma once
// The state of one conversion, from the opening of the file to the result.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "dxf_drawer.h"
#include "dxf_entity.h"
#include "dxf_group.h"
#include "dxf_pens.h"
#include "dxf_polyline.h"

namespace mirv::dxf {

// A block definition: its groups as read, and the base point that lands on
// the insertion point.
struct Block {
    std::vector<Group> groups;
    Point base;
};

struct Converter {
    Converter(HDC dc, FileGroups& f, const Extents* given) : drawer(dc), file(f), fallback(given) {}

    // Reads the next group, reporting progress every 256 groups; false at
    // the end of the input, or with the error set for an over-long line.
    bool read(GroupSource& source, Group& g);

    int error = 0;
    Drawer drawer;
    Entity entity;
    PolylineBuilder polyline;
    PenCache pens;
    // The flags of the polyline being drawn (its vertices have their own).
    std::int32_t polyline_flags = 0;
    // First definition of a name wins.
    std::unordered_map<std::string, COLORREF> layers;
    std::unordered_map<std::string, Block> blocks;
    FileGroups& file;
    // Extents that replace the header's (the second pass of a drawing
    // without usable extents), or null.
    const Extents* fallback;
    // The blocks being expanded, outermost first, and the groups replayed
    // from blocks so far.
    std::vector<const Block*> expanding;
    std::uint64_t expanded_groups = 0;

private:
    std::uint8_t group_counter_ = 0;
};

}  // namespace mirv::dxf
