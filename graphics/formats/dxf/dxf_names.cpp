/*
 * Maps fixed names to values by a linear search over small constant tables. Each lookup returns a
 * fallback when no row matches: kNone, kNoSection, null, -1, or colour 0 for a number out of
 * range. Names must match exactly, including case.
 */
#include "dxf_names.h"

#include <utility>

namespace mirv::dxf {

namespace {

template <class T>
struct Named {
    std::string_view name;
    T value;
};

// Returns a pointer into the static table, so it stays valid for the program's lifetime. The first
// row with an equal name wins.
template <class T, std::size_t N>
const T* find(const Named<T> (&table)[N], std::string_view name) {
    for (const Named<T>& row : table)
        if (row.name == name) return &row.value;
    return nullptr;
}

constexpr Named<Keyword> kKeywords[] = {
    {"ARC", kArc},
    {"ATTDEF", kAttDef},
    {"BLOCK", kBlock},
    {"CIRCLE", kCircle},
    {"DIMENSION", kDimension},
    {"ENDBLK", kEndBlk},
    {"ENDSEC", kEndSec},
    {"ENDTAB", kEndTab},
    {"INSERT", kInsert},
    {"LAYER", kLayer},
    {"LINE", kLine},
    {"POLYLINE", kPolyline},
    {"SECTION", kSection},
    {"SEQEND", kSeqEnd},
    {"SOLID", kSolid},
    {"TABLE", kTable},
    {"TEXT", kText},
    {"VERTEX", kVertex},
    {"LWPOLYLINE", kLwPolyline},
    {"ELLIPSE", kEllipse},
    {"MTEXT", kMText},
};

constexpr Named<Section> kSections[] = {
    {"BLOCKS", kBlocks}, {"ENTITIES", kEntities}, {"HEADER", kHeader}, {"TABLES", kTables}};

constexpr Named<const char*> kStyleFaces[] = {
    {"ROMANC8", "Times New Roman"},
    {"ROMANS8", "Times New Roman"},
    {"MONOTXT8", "Courier New"},
    {"SCRIPTC8", "Script"},
    {"SCRIPTS8", "Script"},
    {"DIN8", "Modern"},
    {"ISO8", "Modern"},
};

// The values are passed on as the style argument of CreatePen, and several line types share one
// style.
constexpr Named<int> kPenStyles[] = {
    {"CONTINUOUS", 0}, {"BORDER", 3}, {"CENTER", 3}, {"DASHDOT", 3}, {"DASHED", 1},
    {"DIVIDE", 4},     {"DOT", 2},    {"HIDDEN", 1}, {"PHANTOM", 3},
};

// Indexed directly by colour numbers 0 to 7.
constexpr COLORREF kColours[] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00,
                                 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000000};

}  // namespace

Keyword keyword_of(std::string_view name) {
    const Keyword* k = find(kKeywords, name);
    return k ? *k : kNone;
}

Section section_of(std::string_view name) {
    const Section* s = find(kSections, name);
    return s ? *s : kNoSection;
}

const char* face_of_style(std::string_view style) {
    const char* const* face = find(kStyleFaces, style);
    return face ? *face : nullptr;
}

int pen_style_of(std::string_view line_type) {
    const int* style = find(kPenStyles, line_type);
    return style ? *style : -1;
}

// The range check guards the array index; any number outside 0-7, negative ones included, gives 0.
COLORREF colour_of_number(std::int32_t number) {
    return number >= 0 && number <= 7 ? kColours[number] : 0;
}

}  // namespace mirv::dxf
