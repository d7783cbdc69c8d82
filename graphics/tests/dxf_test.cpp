// The DXF converter: what it records for each kind of entity, the mapping
// and picture information, the pens, the failures, and hostile drawings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "metafile_records.h"
#include "mirv32.h"
#include "platform/gdi/metafile.h"
#include "progress/progress.h"
#include "test_files.h"

namespace rec = platform::gdi::record;

namespace {

const std::filesystem::path kDrawings =
    std::filesystem::path(__FILE__).parent_path() / "data" / "dxf";

// A drawing as groups of text lines.
class Dxf {
public:
    // Appends one group as two text lines, the code and then its value, each ended by a newline;
    // every builder returns *this, so calls chain into one drawing.
    Dxf& g(int code, const std::string& value) {
        text_ += std::to_string(code) + "\n" + value + "\n";
        return *this;
    }
    Dxf& g(int code, double value) {
        char number[64];
        // Seventeen significant digits read back as the same double, so the coordinates the tests
        // choose reach the converter exactly.
        std::snprintf(number, sizeof number, "%.17g", value);
        return g(code, std::string(number));
    }
    Dxf& point(int first_code, double x, double y) {
        // Writes X under first_code, Y under first_code + 10 and a Z of 0 under first_code + 20;
        // with 10 that gives groups 10, 20 and 30.
        return g(first_code, x).g(first_code + 10, y).g(first_code + 20, 0.0);
    }
    Dxf& section(const char* name) { return g(0, "SECTION").g(2, name); }
    Dxf& end_section() { return g(0, "ENDSEC"); }
    // The HEADER holds only the $EXTMIN and $EXTMAX points, the extents the tests expect the
    // converter to map onto the picture.
    Dxf& header(double xmin, double ymin, double xmax, double ymax) {
        section("HEADER").g(9, "$EXTMIN").point(10, xmin, ymin);
        return g(9, "$EXTMAX").point(10, xmax, ymax).end_section();
    }
    // Each layer gets its name under group 2 and its colour number under group 62, inside one
    // LAYER table of a TABLES section.
    Dxf& layers(std::vector<std::pair<std::string, int>> colours) {
        section("TABLES").g(0, "TABLE").g(2, "LAYER");
        for (auto& [name, colour] : colours) g(0, "LAYER").g(2, name).g(62, colour);
        return g(0, "ENDTAB").end_section();
    }
    Dxf& line(double x0, double y0, double x1, double y1) {
        return g(0, "LINE").point(10, x0, y0).point(11, x1, y1);
    }
    // Appends text as it stands: groups written by another Dxf through text(), or lines no builder
    // would make, such as broken numbers.
    Dxf& raw(const std::string& s) {
        text_ += s;
        return *this;
    }
    Dxf& eof() { return g(0, "EOF"); }
    // The whole drawing as file bytes, with no terminator, in the form ScratchDir::write takes.
    std::vector<std::uint8_t> bytes() const { return {text_.begin(), text_.end()}; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The outcome of one conversion: the result code or handle, the picture information and the
// records read back from the metafile.
struct Converted {
    IPRESULT result = 0;
    IPPICTUREINFO info{};
    std::vector<SeenRecord> records;
};

Converted convert_file(const std::string& file, DWORD flags = 0, IPCALLBACK callback = nullptr) {
    Converted out;
    out.result = ipDxf2Meta(file.c_str(), flags, callback, &out.info);
    // Results above IPE_LAST are metafile handles and the others are error codes; the records are
    // copied out and the metafile deleted at once, so no test holds a handle.
    if (out.result > IPE_LAST) {
        out.records = records_of(reinterpret_cast<HMETAFILE>(out.result));
        DeleteMetaFile(reinterpret_cast<HMETAFILE>(out.result));
    }
    return out;
}

Converted convert(const Dxf& d, DWORD flags = 0, IPCALLBACK callback = nullptr) {
    ScratchDir dir;
    // The drawing is written as d.dxf in a fresh scratch directory and converted from there; the
    // Converted value carries everything the test needs.
    return convert_file(dir.write("d.dxf", d.bytes()), flags, callback);
}

// Keeps the records of one function in their metafile order, so index 0 is the first such record.
std::vector<SeenRecord> only(const std::vector<SeenRecord>& all, WORD function) {
    std::vector<SeenRecord> out;
    for (const SeenRecord& r : all)
        if (r.function == function) out.push_back(r);
    return out;
}

// Record parameters are unsigned 16-bit words, but logical coordinates can be negative, as the
// -12500 of the large arc shows, so they are read back as signed.
int s16(std::uint16_t v) { return static_cast<std::int16_t>(v); }

struct Pt {
    int x, y;
    bool operator==(const Pt&) const = default;
};

// Polyline and Polygon points.
std::vector<Pt> points_of(const SeenRecord& r) {
    std::vector<Pt> out;
    // params[0] holds the point count and the X, Y pairs follow, X first, the opposite of MoveTo
    // and LineTo.
    for (unsigned i = 0; i < r.params[0]; ++i)
        out.push_back({s16(r.params[1 + 2 * i]), s16(r.params[2 + 2 * i])});
    return out;
}

// MoveTo and LineTo keep Y before X.
Pt point_of(const SeenRecord& r) { return {s16(r.params[1]), s16(r.params[0])}; }

// The pens the converter made (of width 1); the device's own pen, when it is
// selected back, is recorded as a pen of width 0.
std::vector<SeenRecord> made_pens(const std::vector<SeenRecord>& all) {
    std::vector<SeenRecord> out;
    for (const SeenRecord& r : only(all, rec::kCreatePenIndirect))
        if (r.params[1] == 1) out.push_back(r);
    return out;
}

// The colour follows style and the two width words as two words, low word first, which params[3]
// and params[4] rebuild into a COLORREF.
COLORREF pen_colour(const SeenRecord& r) { return r.params[3] | (r.params[4] << 16); }

std::string face_of(const SeenRecord& font) {
    std::string face;
    // The face name starts at word 9, after height, width, escapement, orientation and weight and
    // the eight one-byte fields packed two to a word; each word holds two characters, low byte
    // first, and the name ends at the first zero byte.
    for (std::size_t i = 9; i < font.params.size(); ++i) {
        for (int shift : {0, 8}) {
            char c = static_cast<char>(font.params[i] >> shift);
            if (!c) return face;
            face.push_back(c);
        }
    }
    return face;
}

TEST(Dxf, ScaleExampleMapsPointsAndFillsThePictureInformation) {
    Converted c = convert(
        Dxf().header(0, 0, 100, 50).section("ENTITIES").line(100, 0, 0, 50).end_section().eof());
    ASSERT_GT(c.result, IPE_LAST);
    // With 100 by 50 units of extents, a point on the right extent lands on logical X 3333 and one
    // on the bottom on Y 1667, one less than right and bottom.
    EXPECT_EQ(c.info.left, 0);
    EXPECT_EQ(c.info.top, 0);
    EXPECT_EQ(c.info.right, 3334);
    EXPECT_EQ(c.info.bottom, 1668);
    EXPECT_EQ(c.info.inch, 33);
    // Map mode 8 is MM_ANISOTROPIC, text alignment 8 is TA_BOTTOM and background mode 1 is
    // TRANSPARENT; the window extent is stored Y first, 1668 then 3334.
    std::vector<SeenRecord> want_start = {
        {rec::kSetMapMode, {8}},      {rec::kSetWindowExt, {1668, 3334}},
        {rec::kSetWindowOrg, {0, 0}}, {rec::kSetTextAlign, {8}},
        {rec::kSetBkMode, {1}},
    };
    // Matching starts at the first SetMapMode, so records placed before it do not affect the test.
    auto start = std::find_if(c.records.begin(), c.records.end(),
                              [](const SeenRecord& r) { return r.function == rec::kSetMapMode; });
    ASSERT_GE(c.records.end() - start, static_cast<long>(want_start.size()));
    EXPECT_TRUE(std::equal(want_start.begin(), want_start.end(), start));
    ASSERT_EQ(only(c.records, rec::kMoveTo).size(), 1u);
    // The line from (100, 0) to (0, 50) shows Y turned over: drawing Y 0 becomes logical 1667 at
    // the bottom and drawing Y 50 becomes 0 at the top, while X 100 becomes 3333.
    EXPECT_EQ(point_of(only(c.records, rec::kMoveTo)[0]), (Pt{3333, 1667}));
    EXPECT_EQ(point_of(only(c.records, rec::kLineTo)[0]), (Pt{0, 0}));
}

TEST(Dxf, PenColourComesFromTheEntityOrItsLayer) {
    constexpr long kDevicePen = -1;  // no pen made: the device's own, black
    // Layer WALLS has colour 1, red, which is 0x0000FF as a COLORREF; the cases expect entity
    // colours 7, 9 and -3 to fall back to the layer as a missing group 62 does, colour 5 to give
    // blue and colour 3 to give green even on a layer missing from the table.
    struct Case {
        const char* name;
        const char* layer;
        int colour;  // -100: no group 62
        long pen;
    } cases[] = {
        {"layer colour", "WALLS", -100, 0x0000FF},
        {"own colour 5", "WALLS", 5, 0xFF0000},
        {"own colour 7", "WALLS", 7, 0x0000FF},
        {"own colour 9", "WALLS", 9, 0x0000FF},
        {"own colour -3", "WALLS", -3, 0x0000FF},
        {"layer not in table", "NONE", -100, kDevicePen},
        {"own colour 3 on no layer", "NONE", 3, 0x00FF00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Dxf d;
        // Every case draws the same single LINE, so only its layer name and its own group 62
        // choose the pen.
        d.header(0, 0, 10, 10).layers({{"WALLS", 1}}).section("ENTITIES");
        d.g(0, "LINE").g(8, k.layer);
        if (k.colour != -100) d.g(62, k.colour);
        d.point(10, 1, 1).point(11, 2, 2).end_section().eof();
        Converted c = convert(d);
        ASSERT_GT(c.result, IPE_LAST);
        EXPECT_EQ(only(c.records, rec::kLineTo).size(), 1u);
        std::vector<SeenRecord> pens = made_pens(c.records);
        // made_pens skips the device pen selected back, so a line drawn with the device's own pen
        // shows no pen at all.
        ASSERT_EQ(pens.size(), k.pen == kDevicePen ? 0u : 1u);
        if (k.pen == kDevicePen) continue;
        EXPECT_EQ(pen_colour(pens[0]), static_cast<COLORREF>(k.pen));
        // No line type group is written here, so every pen made must be solid.
        EXPECT_EQ(pens[0].params[0], PS_SOLID);
    }
}

TEST(Dxf, EntitiesOfOneColourShareOnePenAndLineTypesGiveStyles) {
    // Each case draws one LINE per look, in order; the expected styles list every pen created, so
    // the second of two equal looks, even when the line type differs only in letter case, must
    // make no pen of its own.
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> looks;  // colour, line type
        std::vector<int> styles;                         // pens created
    } cases[] = {
        {"same colour twice", {{1, ""}, {1, ""}}, {PS_SOLID}},
        {"line type case ignored", {{1, "DASHED"}, {1, "dashed"}}, {PS_DASH}},
        {"colour changes", {{1, ""}, {5, ""}}, {PS_SOLID, PS_SOLID}},
        {"dotted then dash-dot", {{2, "DOT"}, {2, "CENTER"}}, {PS_DOT, PS_DASHDOT}},
        {"colour 0 continuous uses the device pen", {{0, "CONTINUOUS"}}, {}},
        {"unknown line type is solid", {{0, "ZIGZAG"}}, {PS_SOLID}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Dxf d;
        d.header(0, 0, 10, 10).section("ENTITIES");
        for (auto& [colour, type] : k.looks) {
            d.g(0, "LINE").g(62, colour);
            // An empty type writes no group 6 at all, which the colour 0 cases contrast with
            // CONTINUOUS and with an unknown name.
            if (!type.empty()) d.g(6, type);
            d.point(10, 1, 1).point(11, 2, 2);
        }
        Converted c = convert(d.end_section().eof());
        ASSERT_GT(c.result, IPE_LAST);
        std::vector<int> styles;
        for (const SeenRecord& p : made_pens(c.records)) styles.push_back(p.params[0]);
        EXPECT_EQ(styles, k.styles);
        // Whatever pens are made, each LINE is drawn exactly once.
        EXPECT_EQ(only(c.records, rec::kLineTo).size(), k.looks.size());
    }
}

TEST(Dxf, LargeArcIsALineAndSmallArcAnArc) {
    // A quarter arc from 0 to 90 degrees around the origin; with extents of 0.5 units each unit
    // spans 5000 logical units.
    auto arc = [](double radius) {
        return Dxf()
            .header(0, 0, 0.5, 0.5)
            .section("ENTITIES")
            .g(0, "ARC")
            .point(10, 0, 0)
            .g(40, radius)
            .g(50, 0.0)
            .g(51, 90.0)
            .end_section()
            .eof();
    };
    Converted big = convert(arc(3));  // 3 units at 5000 logical units a unit
    ASSERT_GT(big.result, IPE_LAST);
    EXPECT_TRUE(only(big.records, rec::kArc).empty());
    ASSERT_EQ(only(big.records, rec::kMoveTo).size(), 1u);
    // The start (3, 0) maps to X 15000 and Y (0.5 - 0) * 5000 = 2500, the end (0, 3) to X 0 and Y
    // (0.5 - 3) * 5000 = -12500: the large arc is drawn as one line between its ends.
    EXPECT_EQ(point_of(only(big.records, rec::kMoveTo)[0]), (Pt{15000, 2500}));
    EXPECT_EQ(point_of(only(big.records, rec::kLineTo)[0]), (Pt{0, -12500}));

    Converted small = convert(arc(0.25));
    ASSERT_EQ(only(small.records, rec::kArc).size(), 1u);
    // For radius 0.25 the end (0, 0.25) maps to X 0, Y 1250 and the start (0.25, 0) to X 1250, Y
    // 2500; each is stored Y first, giving the first four parameters.
    const SeenRecord a = only(small.records, rec::kArc)[0];
    // End point, start point, then the box bottom, right, top, left.
    std::vector<int> params;
    for (std::uint16_t p : a.params) params.push_back(s16(p));
    EXPECT_EQ(params, (std::vector<int>{1250, 0, 2500, 1250, 1250, 1250, 3750, -1250}));
}

// A polyline of vertices (x, y, bulge).
Dxf polyline(std::vector<std::array<double, 3>> vertices, int flags) {
    // Group 66 announces the vertices; each VERTEX carries its bulge under group 42 and SEQEND
    // ends the list. Extents of 50 units give 50 logical units a unit.
    Dxf d;
    d.header(0, 0, 50, 50).section("ENTITIES").g(0, "POLYLINE").g(66, 1).g(70, flags);
    for (auto& v : vertices) d.g(0, "VERTEX").point(10, v[0], v[1]).g(42, v[2]);
    return d.g(0, "SEQEND").end_section().eof();
}

TEST(Dxf, PolylinesClosedOpenAndEmpty) {
    // Flags 1 closes it: (0, 0), (10, 0) and (10, 10) map to (0, 2500), (500, 2500) and (500,
    // 2000), and the first point is repeated at the end.
    Converted closed = convert(polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1));
    ASSERT_EQ(only(closed.records, rec::kPolyline).size(), 1u);
    std::vector<Pt> p = points_of(only(closed.records, rec::kPolyline)[0]);
    EXPECT_EQ(p, (std::vector<Pt>{{0, 2500}, {500, 2500}, {500, 2000}, {0, 2500}}));

    Converted open = convert(polyline({{0, 0, 0}, {10, 0, 0}}, 0));
    // Without the closed flag there is no repeated first point, only the two vertices.
    EXPECT_EQ(points_of(only(open.records, rec::kPolyline)[0]).size(), 2u);

    // Vertices with flags of their own keep the polyline closed.
    Dxf own_flags;
    // This polyline has no group 66, and each vertex's group 70 comes before its coordinates, so a
    // vertex flag must not be taken for the polyline's.
    own_flags.header(0, 0, 50, 50).section("ENTITIES").g(0, "POLYLINE").g(70, 1);
    for (double x : {0.0, 10.0, 10.0})
        own_flags.g(0, "VERTEX").g(70, 0).point(10, x, x == 0 ? 0 : 5);
    Converted kept = convert(own_flags.g(0, "SEQEND").end_section().eof());
    std::vector<Pt> k = points_of(only(kept.records, rec::kPolyline)[0]);
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(k.back(), k.front());

    // The bulge of the last vertex bends the closing segment.
    Converted bent = convert(polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 1.0}}, 1));
    std::vector<Pt> b = points_of(only(bent.records, rec::kPolyline)[0]);
    // Three vertices, the eight inner points of the nine-chord arc on the closing segment, and the
    // repeated first point.
    ASSERT_EQ(b.size(), 3u + 8u + 1u);
    EXPECT_EQ(b.back(), b.front());

    Converted empty = convert(polyline({}, 1));
    ASSERT_GT(empty.result, IPE_LAST);
    // A polyline with no vertices records nothing, yet the conversion still returns a metafile.
    EXPECT_TRUE(only(empty.records, rec::kPolyline).empty());
}

TEST(Dxf, BulgesAreArcsOfNineChords) {
    struct Case {
        double bulge;
        bool below;          // the arc runs below the chord (larger logical Y)
        bool past_the_ends;  // some point lies left of the first vertex
    } cases[] = {{1.0, true, false}, {-1.0, false, false}, {2.0, true, true}, {-2.0, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bulge);
        // The only segment runs from (10, 25) to (30, 25), logical (500, 1250) to (1500, 1250);
        // the bulge sits on its first vertex.
        Converted c = convert(polyline({{10, 25, k.bulge}, {30, 25, 0}}, 0));
        ASSERT_EQ(only(c.records, rec::kPolyline).size(), 1u);
        std::vector<Pt> p = points_of(only(c.records, rec::kPolyline)[0]);
        // Both ends plus eight inner points: nine chords whatever the bulge.
        ASSERT_EQ(p.size(), 10u);
        EXPECT_EQ(p.front(), (Pt{500, 1250}));
        EXPECT_EQ(p.back(), (Pt{1500, 1250}));
        // A DXF bulge is the tangent of a quarter of the included angle, so plus or minus 1 is
        // half a circle and 2 is more than half, which swells past the chord's ends; the sign
        // picks the side.
        for (std::size_t i = 1; i + 1 < p.size(); ++i) EXPECT_EQ(p[i].y > 1250, k.below) << i;
        bool past = std::any_of(p.begin(), p.end(), [](Pt q) { return q.x < 500; });
        EXPECT_EQ(past, k.past_the_ends);
        if (std::fabs(k.bulge) == 1.0) {
            // A half circle of radius 500 around (1000, 1250).
            for (Pt q : p) EXPECT_NEAR(std::hypot(q.x - 1000, q.y - 1250), 500, 1.5);
        }
    }
}

TEST(Dxf, SolidsAreFilledPolygonsGoingAround) {
    // Corners go in under groups 10 to 13 in DXF order, where corners 3 and 4 lie crosswise.
    auto solid = [](double x3, double y3, double x4, double y4) {
        return Dxf()
            .header(0, 0, 50, 50)
            .section("ENTITIES")
            .g(0, "SOLID")
            .g(62, 1)
            .point(10, 0, 0)
            .point(11, 10, 0)
            .point(12, x3, y3)
            .point(13, x4, y4)
            .end_section()
            .eof();
    };
    // Equal corners 3 and 4 at (5, 10) make a triangle: three corners and the repeated first one,
    // with no doubled point.
    Converted triangle = convert(solid(5, 10, 5, 10));
    ASSERT_EQ(only(triangle.records, rec::kPolygon).size(), 1u);
    EXPECT_EQ(points_of(only(triangle.records, rec::kPolygon)[0]),
              (std::vector<Pt>{{0, 2500}, {500, 2500}, {250, 2000}, {0, 2500}}));
    // The null brush is recorded first; then the solid one.
    std::vector<SeenRecord> brushes = only(triangle.records, rec::kCreateBrushIndirect);
    ASSERT_GE(brushes.size(), 2u);
    const SeenRecord brush = brushes[1];
    EXPECT_EQ(brush.params[0], BS_SOLID);
    // The brush colour follows the style as two words, low word first; colour 1 gives red,
    // 0x0000FF, as for pens.
    EXPECT_EQ(brush.params[1] | (brush.params[2] << 16), 0x0000FFu);
    // Corners 3 and 4 lie across: the outline goes 1, 2, 4, 3.
    Converted square = convert(solid(0, 10, 10, 10));
    EXPECT_EQ(points_of(only(square.records, rec::kPolygon)[0]),
              (std::vector<Pt>{{0, 2500}, {500, 2500}, {500, 2000}, {0, 2000}, {0, 2500}}));
}

TEST(Dxf, TextTakesFaceHeightAndEscapement) {
    // Escapement is in tenths of a degree: 45 gives 450 and 12.34 gives 123; the STANDARD style is
    // expected to set no face name.
    struct Case {
        const char* style;
        double degrees;
        const char* face;
        int escapement;
    } cases[] = {{"MONOTXT8", 0, "Courier New", 0},
                 {"STANDARD", 45, "", 450},
                 {"ROMANS8", 12.34, "Times New Roman", 123}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.style);
        // Text at (10, 10) with height 2 on extents of 50 units.
        Converted c = convert(Dxf()
                                  .header(0, 0, 50, 50)
                                  .section("ENTITIES")
                                  .g(0, "TEXT")
                                  .point(10, 10, 10)
                                  .g(40, 2.0)
                                  .g(1, "Hello")
                                  .g(50, k.degrees)
                                  .g(7, k.style)
                                  .end_section()
                                  .eof());
        // The font made, then the device's own font selected back.
        ASSERT_EQ(only(c.records, rec::kCreateFontIndirect).size(), 2u);
        const SeenRecord font = only(c.records, rec::kCreateFontIndirect)[0];
        EXPECT_EQ(s16(font.params[0]), 100);  // 2 units at 50 logical units a unit
        EXPECT_EQ(s16(font.params[2]), k.escapement);
        EXPECT_EQ(face_of(font), k.face);
        const SeenRecord text = only(c.records, rec::kTextOut)[0];
        // params[0] is the character count, 5 for the text; five bytes pad to three words, so Y
        // sits at params[4] and X at params[5]. Y is (50 - 10) * 50 = 2000 and X is 10 * 50 = 500.
        EXPECT_EQ(text.params[0], 5u);
        EXPECT_EQ(s16(text.params[4]), 2000);  // Y, after the padded text
        EXPECT_EQ(s16(text.params[5]), 500);
    }
}

// A block BOX (a line from its base point 1 unit along X) and its uses.
Dxf with_box(const std::string& entities) {
    Dxf d;
    // The base point (5, 5) is the block's origin, so its line runs from 0 to 1 unit along X from
    // wherever the block is placed.
    d.header(0, 0, 50, 50).section("BLOCKS").g(0, "BLOCK").g(2, "BOX").g(70, 0).point(10, 5, 5);
    d.line(5, 5, 6, 5).g(0, "ENDBLK").end_section();
    return d.section("ENTITIES").raw(entities).end_section().eof();
}

TEST(Dxf, InsertPlacesScalesAndTurnsBlocksAndDimensionsStayInPlace) {
    // BOX is inserted at (20, 10): its base maps to (1000, 2000) and the line's end to (1050,
    // 2000); scale 4 moves the end to (1200, 2000), a 90-degree turn to (20, 11), logical Y 1950,
    // and scale -2 to X 18, logical 900. The DIMENSION draws the block at its own coordinates, (5,
    // 5) to (6, 5), logical (250, 2250) to (300, 2250), whatever group 10 says.
    struct Case {
        const char* name;
        std::string entity;
        Pt from, to;
    } cases[] = {
        {"at its insertion point",
         Dxf().g(0, "INSERT").g(2, "BOX").point(10, 20, 10).text(),
         {1000, 2000},
         {1050, 2000}},
        {"scaled",
         Dxf().g(0, "INSERT").g(2, "BOX").point(10, 20, 10).g(41, 4.0).text(),
         {1000, 2000},
         {1200, 2000}},
        {"turned",
         Dxf().g(0, "INSERT").g(2, "BOX").point(10, 20, 10).g(50, 90.0).text(),
         {1000, 2000},
         {1000, 1950}},
        {"mirrored",
         Dxf().g(0, "INSERT").g(2, "BOX").point(10, 20, 10).g(41, -2.0).text(),
         {1000, 2000},
         {900, 2000}},
        {"dimension",
         Dxf().g(0, "DIMENSION").g(2, "BOX").point(10, 20, 10).text(),
         {250, 2250},
         {300, 2250}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Converted c = convert(with_box(k.entity));
        ASSERT_GT(c.result, IPE_LAST);
        ASSERT_EQ(only(c.records, rec::kMoveTo).size(), 1u);
        EXPECT_EQ(point_of(only(c.records, rec::kMoveTo)[0]), k.from);
        EXPECT_EQ(point_of(only(c.records, rec::kLineTo)[0]), k.to);
    }
}

TEST(Dxf, NestingStopsAtRepeatsAndAtTheDepthLimit) {
    // BLOCK Bn holds a line and an INSERT of Bn+1; the last inserts B0.
    auto chain = [](int blocks) {
        Dxf d;
        d.header(0, 0, 100, 100).section("BLOCKS");
        for (int i = 0; i < blocks; ++i) {
            d.g(0, "BLOCK").g(2, "B" + std::to_string(i)).point(10, 0, 0).line(0, 0, 1, 0);
            // The modulo makes the last block insert B0, closing the cycle; with one block, B0
            // inserts itself.
            d.g(0, "INSERT").g(2, "B" + std::to_string((i + 1) % blocks)).point(10, 1, 0);
            d.g(0, "ENDBLK");
        }
        return d.end_section()
            .section("ENTITIES")
            .g(0, "INSERT")
            .g(2, "B0")
            .point(10, 0, 0)
            .end_section()
            .eof();
    };
    struct Case {
        int blocks;
        std::size_t lines;
    } cases[] = {{1, 1}, {2, 2}, {10, 10}, {40, 16}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.blocks);
        Converted c = convert(chain(k.blocks));
        ASSERT_GT(c.result, IPE_LAST);
        EXPECT_EQ(only(c.records, rec::kLineTo).size(), k.lines);
    }
}

TEST(Dxf, BlocksFanningOutStopAtTheExpansionBudget) {
    // Ten levels of blocks, each inserting the next ten times: 10^10 lines
    // if every insertion were expanded.
    Dxf d;
    d.header(0, 0, 100, 100).section("BLOCKS");
    for (int i = 0; i < 10; ++i) {
        d.g(0, "BLOCK").g(2, "F" + std::to_string(i)).point(10, 0, 0).line(0, 0, 1, 1);
        // The condition i < 9 leaves the last level, F9, with only its line and no inserts.
        for (int k = 0; i < 9 && k < 10; ++k)
            d.g(0, "INSERT").g(2, "F" + std::to_string(i + 1)).point(10, k, 0);
        d.g(0, "ENDBLK");
    }
    d.end_section().section("ENTITIES").g(0, "INSERT").g(2, "F0").point(10, 0, 0);
    Converted c = convert(d.end_section().eof());
    ASSERT_GT(c.result, IPE_LAST);
    std::size_t lines = only(c.records, rec::kLineTo).size();
    // The bounds only require expansion past three levels and a stop far short of the full count.
    EXPECT_GT(lines, 1000u);
    EXPECT_LT(lines, 1000000u);
}

TEST(Dxf, LongPolylineIsRecordedInPieces) {
    Dxf d;
    d.header(0, 0, 20000, 10).section("ENTITIES").g(0, "POLYLINE").g(70, 0);
    const int n = 13000;
    // Y alternates 0 and 1 so no vertex repeats its predecessor.
    for (int i = 0; i < n; ++i) d.g(0, "VERTEX").point(10, i, i % 2);
    Converted c = convert(d.g(0, "SEQEND").end_section().eof());
    std::vector<SeenRecord> pieces = only(c.records, rec::kPolyline);
    ASSERT_EQ(pieces.size(), 2u);
    std::vector<Pt> first = points_of(pieces[0]), second = points_of(pieces[1]);
    // The first piece holds 12288 points; the second repeats the first's last point and then takes
    // the remaining 13000 - 12288 = 712, giving 713, so the pieces join with no gap.
    EXPECT_EQ(first.size(), 12288u);
    EXPECT_EQ(second.size(), static_cast<std::size_t>(n - 12288 + 1));
    EXPECT_EQ(second.front(), first.back());
}

// Counts calls to stop_at_once; each use resets it first.
int g_callbacks = 0;
// Returns 0 on every call; the test expects the converter to stop with IPE_CANCELLED after the
// first call.
int stop_at_once() {
    ++g_callbacks;
    return 0;
}

TEST(Dxf, FailuresTable) {
    // A value of 3000 characters; a value line this long is expected to fail with IPE_DXF.
    std::string long_value(3000, 'A');
    struct Case {
        const char* name;
        std::string text;
        int code;
    } cases[] = {
        {"INSERT of a block never defined",
         Dxf()
             .header(0, 0, 1, 1)
             .section("ENTITIES")
             .g(0, "INSERT")
             .g(2, "NONE")
             .end_section()
             .eof()
             .text(),
         IPE_DXF},
        {"SECTION without a name", Dxf().g(0, "SECTION").g(9, "HEADER").eof().text(), IPE_DXF},
        {"SECTION at the end", Dxf().g(0, "SECTION").text(), IPE_DXF},
        {"block without a name",
         Dxf().section("BLOCKS").g(0, "BLOCK").g(70, 0).g(0, "ENDBLK").end_section().eof().text(),
         IPE_DXF},
        {"over-long value line", Dxf().g(999, long_value).eof().text(), IPE_DXF},
        {"over-long code line", std::string(100, ' ') + "0\nEOF\n", IPE_DXF},
    };
    ScratchDir dir;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string file = dir.write("f.dxf", {k.text.begin(), k.text.end()});
        // A null info pointer is passed; the expected codes come back without picture information.
        EXPECT_EQ(ipDxf2Meta(file.c_str(), 0, nullptr, nullptr), k.code);
    }
    // A file that cannot be opened gives IPE_OPEN, not IPE_DXF.
    EXPECT_EQ(ipDxf2Meta(dir.path("missing.dxf").c_str(), 0, nullptr, nullptr), IPE_OPEN);
    std::string good = dir.write("g.dxf", with_box("").bytes());
    g_callbacks = 0;
    EXPECT_EQ(ipDxf2Meta(good.c_str(), 0, stop_at_once, nullptr), IPE_CANCELLED);
    EXPECT_EQ(g_callbacks, 1);
    // While begin holds progress reporting, a conversion that reports progress is refused with
    // IPE_BUSY; end releases it for the conversions that follow.
    ASSERT_EQ(mirv::progress::begin(nullptr, nullptr), 0);
    EXPECT_EQ(ipDxf2Meta(good.c_str(), 0, nullptr, nullptr), IPE_BUSY);
    mirv::progress::end();
    // IP_NOWAIT: no progress reporting, so no callback and no refusal.
    g_callbacks = 0;
    // With IP_NOWAIT the cancelling callback is never called, so the drawing converts.
    const IPRESULT drawn = ipDxf2Meta(good.c_str(), IP_NOWAIT, stop_at_once, nullptr);
    EXPECT_GT(drawn, IPE_LAST);
    if (drawn > IPE_LAST) DeleteMetaFile(reinterpret_cast<HMETAFILE>(drawn));
    EXPECT_EQ(g_callbacks, 0);
}

TEST(Dxf, HostileDrawingsGiveAMetafileOrACode) {
    std::string numbers;
    // Each odd value is fed into coordinates, a radius, an arc angle, a text height and angle and
    // a vertex bulge, over LINE, CIRCLE, ARC, TEXT and POLYLINE.
    for (const char* v : {"nan", "inf", "-inf", "1e39", "-1e300", "1e400", "  +7", "x"})
        numbers += std::string("0\nLINE\n10\n") + v + "\n21\n" + v + "\n0\nCIRCLE\n40\n" + v +
                   "\n0\nARC\n40\n1\n50\n" + v + "\n0\nTEXT\n40\n" + v + "\n50\n" + v +
                   "\n1\nT\n0\nPOLYLINE\n0\nVERTEX\n42\n" + v + "\n0\nVERTEX\n10\n1\n0\nSEQEND\n";
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"binary garbage", std::string("\x01\xFF\x00\n\n\x80\x7F\n", 8)},
        {"odd numbers, extents given",
         Dxf().header(0, 0, 10, 10).section("ENTITIES").raw(numbers).end_section().text()},
        {"odd numbers, no extents", Dxf().section("ENTITIES").raw(numbers).end_section().text()},
        {"odd extents", Dxf()
                            .header(1e30, -1e30, -1e30, 1e30)
                            .section("ENTITIES")
                            .line(0, 0, 1, 1)
                            .end_section()
                            .text()},
        {"tiny extents", Dxf()
                             .header(0, 0, 1e-30, 1e-30)
                             .section("ENTITIES")
                             .line(0, 0, 1, 1)
                             .end_section()
                             .text()},
        {"code out of range", "99999999999999999999\n1\n-99999999999999999\n2\n"},
        {"no line end at the end", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n5"},
        {"SEQEND alone", "0\nSECTION\n2\nENTITIES\n0\nSEQEND\n0\nVERTEX\n"},
    };
    ScratchDir dir;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Converted c = convert_file(dir.write("h.dxf", {k.text.begin(), k.text.end()}));
        // Each case must still give a metafile with a picture box of positive size.
        ASSERT_GT(c.result, IPE_LAST);
        EXPECT_GT(c.info.right, 0);
        EXPECT_GT(c.info.bottom, 0);
    }
}

TEST(Dxf, DrawingWithoutUsableExtentsIsMappedOntoItsEntities) {
    // The same lines with extents, without a header, and with extents that
    // say nothing was drawn.
    auto lines = [](Dxf d) {
        return d.section("ENTITIES").line(10, 10, 30, 10).line(10, 10, 10, 40).end_section().eof();
    };
    Converted given = convert(lines(Dxf().header(10, 10, 30, 40)));
    Converted none = convert(lines(Dxf()));
    // Minimum above maximum, and all-zero extents, are the two cases the converter is expected to
    // replace with extents taken from the entities.
    Converted unusable = convert(lines(Dxf().header(1e20, 1e20, -1e20, -1e20)));
    Converted zero = convert(lines(Dxf().header(0, 0, 0, 0)));
    ASSERT_GT(given.result, IPE_LAST);
    for (const Converted* c : {&none, &unusable, &zero}) {
        ASSERT_GT(c->result, IPE_LAST);
        // The lines span (10, 10) to (30, 40), the same box as the given extents, so all four
        // drawings must give identical records and picture sizes.
        EXPECT_EQ(c->records, given.records);
        EXPECT_EQ(c->info.right, given.info.right);
        EXPECT_EQ(c->info.bottom, given.info.bottom);
        EXPECT_EQ(c->info.inch, given.info.inch);
    }
}

TEST(Dxf, ExtentsFromEntitiesTakeCirclesAndArcsWhole) {
    struct Case {
        const char* name;
        Dxf entity;
        int right, bottom;  // of the picture box
    } cases[] = {
        // A circle over a line: 20 by 10 units.
        {"circle", Dxf().g(0, "CIRCLE").point(10, 10, 10).g(40, 5.0).line(5, 5, 25, 5), 3334, 1668},
        // A quarter arc of radius 10 spans 10 by 10 units, its centre a
        // corner.
        {"quarter arc", Dxf().g(0, "ARC").point(10, 0, 0).g(40, 10.0).g(50, 0.0).g(51, 90.0), 2501,
         2501},
        // A half arc above its centre: 20 wide, 10 high.
        {"half arc", Dxf().g(0, "ARC").point(10, 0, 0).g(40, 10.0).g(50, 0.0).g(51, 180.0), 3334,
         1668},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // No header is written, so the picture box can only come from the entities themselves.
        Converted c = convert(Dxf().section("ENTITIES").raw(k.entity.text()).end_section().eof());
        ASSERT_GT(c.result, IPE_LAST);
        EXPECT_EQ(c.info.right, k.right);
        EXPECT_EQ(c.info.bottom, k.bottom);
    }
}

TEST(Dxf, EzdxfDrawingsConvert) {
    // The counts follow make_drawings.py (the circle of the block inserted
    // with unequal scales is a polyline of chords; the dimension's arrows
    // are blocks of a light-weight polyline); drawings with square extents (all
    // but the self-inserting one, whose entities are not square) are 2501
    // logical units wide.
    struct Case {
        const char* file;
        std::size_t polylines, texts, lines_at_least;
        int width;
    } cases[] = {
        {"r12_entities.dxf", 6, 0, 6, 2501},
        {"r2000_entities.dxf", 9, 0, 6, 2501},  // LWPOLYLINE and ELLIPSEs too
        {"text.dxf", 0, 4, 0, 2501},            // TEXT twice, MTEXT of two lines
        {"dimension.dxf", 2, 1, 3, 2501},
        {"self_insert.dxf", 0, 0, 3, 2424},
        {"no_header.dxf", 6, 0, 6, 2501},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        // Each drawing is read straight from data/dxf, with the counts expected for it.
        Converted c = convert_file((kDrawings / k.file).string());
        ASSERT_GT(c.result, IPE_LAST);
        EXPECT_EQ(only(c.records, rec::kPolyline).size(), k.polylines);
        EXPECT_EQ(only(c.records, rec::kTextOut).size(), k.texts);
        EXPECT_GE(only(c.records, rec::kLineTo).size(), k.lines_at_least);
        EXPECT_EQ(c.info.right, k.width);
    }
}

TEST(Dxf, CutFileGivesWhatWasDrawnBeforeTheCut) {
    Converted whole = convert_file((kDrawings / "r12_entities.dxf").string());
    Converted cut = convert_file((kDrawings / "cut.dxf").string());
    ASSERT_GT(cut.result, IPE_LAST);
    auto lines_of = [](const std::vector<SeenRecord>& records) {
        std::vector<SeenRecord> out;
        for (const SeenRecord& r : records)
            if (r.function == rec::kMoveTo || r.function == rec::kLineTo) out.push_back(r);
        return out;
    };
    std::vector<SeenRecord> drawn = lines_of(cut.records), whole_drawn = lines_of(whole.records);
    ASSERT_FALSE(drawn.empty());
    ASSERT_LT(drawn.size(), whole_drawn.size());
    // cut.dxf is compared with r12_entities.dxf: its drawn lines must be the first lines the whole
    // file draws, in order and at the same coordinates.
    EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), whole_drawn.begin()));
}

TEST(Dxf, ImportEntryPointsTakeDxfFiles) {
    std::string name = (kDrawings / "r12_entities.dxf").string();
    HGLOBAL dib = nullptr;
    HMETAFILE mf = nullptr;
    IPPICTUREINFO info{};
    // Through the import entry point with type IPT_DXF and IP_META, the result 0 means success and
    // the metafile and picture information are filled in; the width matches the direct conversion.
    ASSERT_EQ(
        ipImportExt(&dib, &mf, name.data(), IP_META, nullptr, IPT_DXF, nullptr, nullptr, &info, 0),
        0);
    ASSERT_NE(mf, nullptr);
    EXPECT_EQ(info.right, 2501);
    DeleteMetaFile(mf);
    // The type is taken from the file name and its contents, and must say DXF.
    EXPECT_EQ(ipTypFromName(name.data(), nullptr), IPT_DXF);
}

}  // namespace
