#pragma once
// The fixed names a drawing is read by: keywords of code-0 groups, section
// names, text styles with a font face of their own, line types with a pen
// style, and the colours of the first colour numbers.
#include <cstdint>
#include <string_view>

#include "mirv32.h"

namespace mirv::dxf {

enum Keyword : int {
    kNone = 0,
    kSection = 1,
    kEndSec = 2,
    kTable = 3,
    kEndTab = 4,
    kLine = 5,
    kAttDef = 6,
    kArc = 7,
    kPolyline = 8,
    kVertex = 9,
    kSeqEnd = 10,
    kBlock = 11,
    kEndBlk = 12,
    kInsert = 13,
    kCircle = 14,
    kText = 15,
    kDimension = 16,
    kSolid = 17,
    kLayer = 18,
    // Entities of later drawing programs, drawn as polyline, chords and text.
    kLwPolyline = 19,
    kEllipse = 20,
    kMText = 21,
    // Any other entity: its groups are collected and then dropped.
    kSkipped = 22,
};

enum Section : int { kNoSection = 0, kHeader = 1, kTables = 2, kBlocks = 3, kEntities = 4 };

// kNone for a name that is no keyword.
Keyword keyword_of(std::string_view name);
Section section_of(std::string_view name);
// The font face of a text style, or null for a style without one.
const char* face_of_style(std::string_view style);
// The pen style of a line type (upper case), or -1 for one not known.
int pen_style_of(std::string_view line_type);
// The colour of a colour number; 0 (none) outside 1 to 6.
COLORREF colour_of_number(std::int32_t number);

}  // namespace mirv::dxf
