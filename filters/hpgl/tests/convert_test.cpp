// Plotter programs converted into metafile records: coordinates, pens,
// arcs, labels, the picture's box and scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "converted.h"

namespace hpgl::test {

namespace {

// Function numbers looked for in the converted records, the same values the writer emits.
constexpr std::uint16_t kCreatePen = 0x02FA;
constexpr std::uint16_t kCreateFont = 0x02FB;
constexpr std::uint16_t kSetTextColor = 0x0209;
constexpr std::uint16_t kTextOut = 0x0521;

// A number of an encoded polyline: the sign in the lowest bit, then digits
// of 6 (or 5) bits, lowest first, the last one from the terminating range.
std::string encoded(int value, bool seven_bit = false) {
    // The sign folds into the low bit: -200 becomes 401 and 100 becomes 200.
    unsigned v =
        value < 0 ? static_cast<unsigned>(-value) * 2 + 1 : static_cast<unsigned>(value) * 2;
    unsigned base = seven_bit ? 32 : 64;
    std::string out;
    // For 100, v is 200: base 64 gives the byte 63 + 8 = 71 and leaves 3, which ends with 191 + 3
    // = 194. 0 is the single byte 191.
    while (v >= base) {
        out.push_back(static_cast<char>(63 + v % base));
        v /= base;
    }
    out.push_back(static_cast<char>((seven_bit ? 95 : 191) + v));
    return out;
}

// Failed expectations are reported but the result is still returned, so each case goes on to its
// own checks.
Converted converted_ok(const std::string& program) {
    Converted c = convert_program(program);
    EXPECT_TRUE(c.picture.has_value());
    EXPECT_TRUE(c.walked.valid);
    EXPECT_TRUE(c.accepted);
    return c;
}

struct PointsCase {
    const char* name;
    std::string program;
    std::vector<PointList> expected;
};

// y is negated, so PD100,100 ends at (100,-100).
const PointList kSquareCorner{{0, 0}, {100, 0}, {100, -100}};

TEST(HpglPoints, ProgramsGiveTheirPolylines) {
    const std::vector<PointsCase> cases{
        {"absolute lists", "IN;SP1;PU0,0;PD100,0,100,100;", {kSquareCorner}},
        {"relative", "IN;SP1;PU10,10;PR;PD20,0,0,20;", {{{10, -10}, {30, -10}, {30, -30}}}},
        {"pen up breaks the line",
         "IN;SP1;PD0,0,50,0;PU50,50;PD60,50;",
         {{{0, 0}, {50, 0}}, {{50, -50}, {60, -50}}}},
        {"spaces, no terminators", "IN SP1 PU0 0 PD100 0 100 100", {kSquareCorner}},
        {"lower case", "in;sp1;pu0,0;pd100,0,100,100;", {kSquareCorner}},
        {"line breaks", "IN;\r\nSP1;\r\nPU 0,0;\r\nPD 100,0\r\n 100,100;\r\n", {kSquareCorner}},
        {"signs and decimals", "IN;SP1;PA+10.4,-20.6PD-30-40;", {{{10, 21}, {-30, 40}}}},
        {"odd coordinate ignored", "IN;SP1;PD0,0,100,0,7;PD100,100;", {kSquareCorner}},
        {"printer escapes and job lines",
         "\x1B%-12345X@PJL ENTER LANGUAGE=HPGL2\r\n\x1B"
         "E\x1B%-1BIN;SP1;PU0,0;PD100,0,100,100;\x1B%0A\x1B"
         "E\x1B%-12345X",
         {kSquareCorner}},
        {"device control",
         "\x1B.Y\n\x1B.I81;;17:\x1B.N;19:\x1B.M500:\nIN;SP1;PU0,0;PD100,0,100,100;\x1B.Z",
         {kSquareCorner}},
        {"pen 0 draws nothing",
         "IN;SP1;PD0,0,10,0;SP0;PD20,0;SP1;PD30,0;",
         {{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}}},
        {"unknown instructions",
         "IN;SP1;XX12,34;PU0,0;BP1,\"x\";CO \"PD99,99\";PD100,0,100,100;",
         {kSquareCorner}},
        {"encoded polyline",
         "IN;SP1;PE<=" + encoded(0) + encoded(0) + encoded(100) + encoded(0) + encoded(0) +
             encoded(100) + ";",
         {kSquareCorner}},
        {"encoded, seven bits, fraction",
         "IN;SP1;PE7>" + encoded(1, true) + "<=" + encoded(0, true) + encoded(0, true) +
             encoded(200, true) + encoded(0, true) + encoded(0, true) + encoded(-200, true) + ";",
         {{{0, 0}, {100, 0}, {100, 100}}}},
        {"edge rectangle",
         "IN;SP1;PA10,10;EA30,40;",
         {{{10, -10}, {30, -10}, {30, -40}, {10, -40}, {10, -10}}}},
        {"edge rectangle, relative",
         "IN;SP1;PA10,10;ER20,30;",
         {{{10, -10}, {30, -10}, {30, -40}, {10, -40}, {10, -10}}}},
    };
    // Each case must give exactly these polylines in metafile units, which are plotter units at
    // factor 1.
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Converted r = converted_ok(c.program);
        EXPECT_EQ(polylines(r.walked), c.expected);
    }
}

TEST(HpglPens, PenNumberChoosesColourWidthAndStyle) {
    struct Case {
        std::string program;
        std::uint32_t colour;
        int width;
        int style;
    };
    // The default width is 0.35 mm, or 14 units, and PW1 gives 40. PW1,2 changes only pen 2, so
    // pen 1 keeps 14. Styled pens come out 0 wide, LT with no parameters restores solid, and SP9
    // wraps to pen 1's black.
    const std::vector<Case> cases{
        {"IN;SP1;PD0,0,10,10;", 0x000000, 14, 0},
        {"IN;SP2;PD0,0,10,10;", 0x0000FF, 14, 0},
        {"IN;SP3;PD0,0,10,10;", 0x00A000, 14, 0},
        {"IN;SP5;PD0,0,10,10;", 0xFF0000, 14, 0},
        {"IN;SP9;PD0,0,10,10;", 0x000000, 14, 0},
        {"IN;SP1;PW1;PD0,0,10,10;", 0x000000, 40, 0},
        {"IN;SP1;PW1,2;PD0,0,10,10;", 0x000000, 14, 0},
        {"IN;SP2;PW1,2;PD0,0,10,10;", 0x0000FF, 40, 0},
        {"IN;SP1;LT2;PD0,0,10,10;", 0x000000, 0, 1},
        {"IN;SP1;LT-6;PD0,0,10,10;", 0x000000, 0, 4},
        {"IN;SP1;LT2;LT;PD0,0,10,10;", 0x000000, 14, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        Converted r = converted_ok(c.program);
        auto pens = records_of(r.walked, kCreatePen);
        ASSERT_EQ(pens.size(), 1u);
        EXPECT_EQ(pens[0].params.at(0), c.style);
        EXPECT_EQ(pens[0].s(1), c.width);
        EXPECT_EQ(pens[0].dword(3), c.colour);
    }
}

TEST(HpglPens, ChangingPensSelectsAndDeletesObjects) {
    // Pens 2, 5, 2 give three creates, since each key differs from the last, and two deletes. SP
    // lifts, so there are three polylines.
    Converted r = converted_ok("IN;SP2;PD0,0,10,0;SP5;PD20,0;SP2;PD30,0;");
    auto pens = records_of(r.walked, kCreatePen);
    ASSERT_EQ(pens.size(), 3u);
    EXPECT_EQ(pens[1].dword(3), 0xFF0000u);
    EXPECT_EQ(records_of(r.walked, 0x01F0).size(), 2u);  // the replaced pens
    EXPECT_EQ(polylines(r.walked).size(), 3u);
}

struct ArcCase {
    const char* program;
    std::size_t points;
    std::pair<int, int> centre;
    double radius;
    std::pair<int, int> first;
    std::pair<int, int> last;
};

TEST(HpglArcs, CirclesAndArcsBecomeChords) {
    // AA0,0,90 from (100,0) turns to (0,100) in plotter space, which is (0,-100) after the flip.
    // AR-100,0,-90 has its centre at the origin and ends at (0,-100), which is (0,100) after the
    // flip.
    const std::vector<ArcCase> cases{
        {"IN;SP1;PA500,500;CI100;", 73, {500, -500}, 100, {600, -500}, {600, -500}},
        {"IN;SP1;PA500,500;CI100,30;", 13, {500, -500}, 100, {600, -500}, {600, -500}},
        {"IN;SP1;PA100,0;PD;AA0,0,90;", 19, {0, 0}, 100, {100, 0}, {0, -100}},
        {"IN;SP1;PA100,0;PD;AR-100,0,-90,10;", 10, {0, 0}, 100, {100, 0}, {0, 100}},
        {"IN;SP1;PA0,0;PD;AA0,100,180,45;", 5, {0, -100}, 100, {0, 0}, {0, -200}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.program);
        Converted r = converted_ok(c.program);
        auto lines = polylines(r.walked);
        ASSERT_EQ(lines.size(), 1u);
        const PointList& p = lines[0];
        ASSERT_EQ(p.size(), c.points);
        EXPECT_EQ(p.front(), c.first);
        EXPECT_EQ(p.back(), c.last);
        for (auto [x, y] : p)
            EXPECT_NEAR(std::hypot(x - c.centre.first, y - c.centre.second), c.radius, 1.0);
    }
}

TEST(HpglArcs, CircleDrawsWithPenUpAndKeepsThePosition) {
    // CI leaves the pen at 500,500, so the second line starts there; the circle is the first
    // polyline.
    Converted r = converted_ok("IN;SP1;PU500,500;CI100;PD510,500;");
    auto lines = polylines(r.walked);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], (PointList{{500, -500}, {510, -500}}));
}

TEST(HpglArcs, ArcWithPenUpOnlyMovesToItsEnd) {
    // Both arcs only move the pen up to (0,100), so the sole line starts at (0,-100) after the
    // flip.
    for (const char* program :
         {"IN;SP1;PU100,0;AA0,0,90;PD0,50;", "IN;SP1;PU100,0;AR-100,0,90,0.5;PD0,50;"}) {
        SCOPED_TRACE(program);
        Converted r = converted_ok(program);
        EXPECT_EQ(polylines(r.walked), (std::vector<PointList>{{{0, -100}, {0, -50}}}));
    }
}

struct LabelCase {
    const char* name;
    std::string program;
    std::vector<std::string> texts;
    std::vector<std::pair<int, int>> positions;
    int font_height;
    int escapement;
};

// The default character is 114 units wide (a cell of 171) and 150
// tall; the font's em is the capital height / 0.7.
TEST(HpglLabels, TextPositionDirectionAndSize) {
    // -214 is -(150/0.7) rounded. SI0.5,1 makes characters 200 units wide, so the advance is 300
    // and C starts at 600. They are 400 units tall, and 400/0.7 = 571.4 gives -571. Direction up
    // puts C at plotter (0,342), which is (0,-342) after the flip.
    const std::vector<LabelCase> cases{
        {"label at the pen", "IN;SP1;PA100,200;LBHello\x03", {"Hello"}, {{100, -200}}, -214, 0},
        {"pen moves past the label",
         "IN;SP1;PA0,0;LBAB\x03LBC\x03",
         {"AB", "C"},
         {{0, 0}, {342, 0}},
         -214,
         0},
        {"terminator from DT",
         "IN;SP1;DT*;PA0,0;LBAB*LBC*",
         {"AB", "C"},
         {{0, 0}, {342, 0}},
         -214,
         0},
        {"DT; restores the default", "IN;SP1;DT*;DT;PA0,0;LBA*B\x03", {"A*B"}, {{0, 0}}, -214, 0},
        {"direction up",
         "IN;SP1;DI0,1;PA0,0;LBAB\x03LBC\x03",
         {"AB", "C"},
         {{0, 0}, {0, -342}},
         -214,
         900},
        {"direction left", "IN;SP1;DI-1,0;PA0,0;LBA\x03", {"A"}, {{0, 0}}, -214, 1800},
        {"carriage return and line feed",
         "IN;SP1;PA0,0;LBAB\r\nC\x03",
         {"AB", "C"},
         {{0, 0}, {0, 300}},
         -214,
         0},
        {"absolute size",
         "IN;SP1;SI0.5,1;PA0,0;LBAB\x03LBC\x03",
         {"AB", "C"},
         {{0, 0}, {600, 0}},
         -571,
         0},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        Converted r = converted_ok(c.program);
        auto texts = records_of(r.walked, kTextOut);
        ASSERT_EQ(texts.size(), c.texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(text_of(texts[i]), c.texts[i]);
            EXPECT_EQ(text_position(texts[i]), c.positions[i]);
        }
        auto fonts = records_of(r.walked, kCreateFont);
        // The look never changes within a case, so one font object serves all its labels.
        ASSERT_EQ(fonts.size(), 1u);
        EXPECT_EQ(fonts[0].s(0), c.font_height);
        EXPECT_EQ(fonts[0].s(2), c.escapement);
    }
}

TEST(HpglLabels, ColourOfThePenAndDrawingGoesOnAfterTheLabel) {
    // Pen 2 is red, 0x0000FF. The label leaves the pen at 342, and PR with PD10,0 draws from there
    // to 352.
    Converted r = converted_ok("IN;SP2;PA0,0;LBAB\x03PR;PD10,0;");
    auto colours = records_of(r.walked, kSetTextColor);
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0].dword(0), 0x0000FFu);
    EXPECT_EQ(polylines(r.walked), (std::vector<PointList>{{{342, 0}, {352, 0}}}));
}

struct BoxCase {
    const char* program;
    std::int32_t left, top, right, bottom;
    std::uint16_t inch;
    PointList points;
};

TEST(HpglBox, YFlipMarginAndScaling) {
    const std::vector<BoxCase> cases{
        // y grows downward; the box has a margin of the pen width (0.5 mm).
        {"IN;SP1;PW0.5;PA0,0;PD1000,2000;", -20, -2020, 1020, 20, 1016, {{0, 0}, {1000, -2000}}},
        // Coordinates beyond 16 bits are divided by the smallest whole
        // number that makes them fit.
        {"IN;SP1;PA0,0;PD100000,-50000;", -4, -4, 25004, 12504, 254, {{0, 0}, {25000, 12500}}},
        {"IN;SP1;PA-40000,0;PD40000,0;", -13338, -5, 13338, 5, 339, {{-13333, 0}, {13333, 0}}},
    };
    // In the third case the margin of 14 gives x of ±40014. The span needs factor 3, so left is
    // -13338, top is floor(-14/3) = -5, inch is round(1016/3) = 339 and the points are ±13333.
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.program);
        Converted r = converted_ok(c.program);
        ASSERT_TRUE(r.picture);
        const PictureLayout& l = r.picture->layout;
        EXPECT_EQ(l.left, c.left);
        EXPECT_EQ(l.top, c.top);
        EXPECT_EQ(l.right, c.right);
        EXPECT_EQ(l.bottom, c.bottom);
        EXPECT_EQ(l.inch, c.inch);
        EXPECT_EQ(polylines(r.walked), std::vector<PointList>{c.points});
    }
}

TEST(HpglBox, HugeCoordinatesStillFitSixteenBits) {
    Converted r = converted_ok("IN;SP1;PA-99999999999999999999,0;PD99999999999999999999,1e999;");
    ASSERT_TRUE(r.picture);
    const PictureLayout& l = r.picture->layout;
    // The factor is so large that 1016/factor rounds below 1, and the max lifts it to 1.
    EXPECT_EQ(l.inch, 1);
    EXPECT_LE(l.right - l.left, 32767);
    EXPECT_GE(l.left, -32767);
    EXPECT_LE(l.right, 32767);
    auto lines = polylines(r.walked);
    ASSERT_EQ(lines.size(), 1u);
    // The span of 2^31 units fills the 16 bits: each end near half of it.
    EXPECT_LT(lines[0][0].first, -16000);
    EXPECT_GT(lines[0][1].first, 16000);
}

TEST(HpglBox, NothingDrawnIsAFailure) {
    // None of these draws: no pen down, pen 0, an empty label, or job lines only.
    for (const char* program : {"", "IN;", "IN;SP1;PU100,100;", "IN;SP0;PD100,100;",
                                "IN;SP1;LB\x03", "\x1B%-12345X@PJL\r\n"}) {
        SCOPED_TRACE(program);
        EXPECT_FALSE(convert_program(program).picture.has_value());
    }
}

TEST(HpglLimits, LongPolylinesAreSplitIntoRecords) {
    // With the starting point, 20001 points are split into 8000, 8000 and 4003 with shared joints:
    // 8000 + 7999 + 4002 = 20001.
    std::string program = "IN;SP1;PA0,0;PD";
    for (int i = 1; i <= 20000; ++i)
        program += std::to_string(i) + "," + std::to_string(i % 7) + ",";
    Converted r = converted_ok(program);
    auto lines = polylines(r.walked);
    ASSERT_EQ(lines.size(), 3u);
    std::size_t points = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 8000u);
        if (i > 0) {
            EXPECT_EQ(lines[i].front(), lines[i - 1].back());
        }
        points += lines[i].size() - (i > 0 ? 1 : 0);
    }
    EXPECT_EQ(points, 20001u);
    // 20000 % 7 is 1, so the last point is (20000,-1).
    EXPECT_EQ(lines.back().back(), (std::pair<int, int>{20000, -(20000 % 7)}));
}

TEST(HpglLimits, TooManyPointsAreRefused) {
    std::string program = "IN;SP1;PA0,0;";
    // 6000 circles of 722 points make 4,332,000 points, and the conversion must give no picture.
    for (int i = 0; i < 6000; ++i) program += "CI1000,0.5;";  // 722 points each
    EXPECT_FALSE(convert_program(program).picture.has_value());
}

// Whatever comes in, the result is a failure or a picture the GDI layer
// accepts whose points lie in its box.
void expect_sound(const std::string& program) {
    Converted r = convert_program(program);
    // Giving no picture is an accepted outcome; only produced pictures are checked.
    if (!r.picture) return;
    EXPECT_TRUE(r.walked.valid);
    EXPECT_TRUE(r.accepted);
    const PictureLayout& l = r.picture->layout;
    EXPECT_LE(l.right - l.left, 32767);
    EXPECT_LE(l.bottom - l.top, 32767);
    for (const PointList& line : polylines(r.walked))
        for (auto [x, y] : line) {
            EXPECT_GE(x, l.left);
            EXPECT_LE(x, l.right);
            EXPECT_GE(y, l.top);
            EXPECT_LE(y, l.bottom);
        }
}

TEST(HpglHostile, MalformedProgramsFailOrGiveSoundPictures) {
    // Missing parameters, overflowing numbers, zero directions and radii, stray escapes and an
    // embedded NUL.
    const std::vector<std::string> programs{
        "PD",
        "PD10,",
        "IN;SP1;PD10,",
        "LB",
        "IN;SP1;LBno terminator",
        "IN;SP1;PA1e99999;PD5,5;",
        "IN;SP1;SI99999999999,99999999999;LBX\x03",
        "IN;SP1;DI0,0;LBX\x03",
        "IN;SP1;CI0;",
        "IN;SP1;CI100,0;",
        "IN;SP1;CI-100,-1e30;",
        "IN;SP1;PD;AA0,0,1e308",
        "IN;SP1;PD;AR0,0,360,0.0000001;",
        "IN;SP1;PE=\x7F\x7F",
        "IN;SP1;PE>\xFE\xFE\xFE;",
        "IN;SP1;PE>~~~~~~\xFE=\xBF\xBF\xC1\xC1;",
        "IN;SP1;PE:",
        "\x1B",
        "\x1B%",
        "\x1B.",
        "\x1B.I1",
        "SP-5;PD1,1;",
        "SP99999999999999999;PD1,1,2,2;",
        "IN;SP1;PW-1;PD5,5;",
        "IN;SP1;PW1e9,1;PD5,5;",
        "DT",
        "DT\x01,5;SP1;LBX\x01",
        "IN;SP1;PA-32767,32767;PD32767,-32767;",
        "IN;SP1;PA.,-;PD-.,+;",
        "IN;SP1;RA99999999999,-9;",
        std::string("IN;SP1;PD0,0\0,10,10;", 20),
    };
    for (const std::string& p : programs) {
        SCOPED_TRACE(p);
        expect_sound(p);
    }
}

TEST(HpglHostile, RandomBytesFailOrGiveSoundPictures) {
    // A fixed seed makes every run feed the same bytes; each byte is the top byte of the state.
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<char>(state >> 24);
    };
    for (int round = 0; round < 20; ++round) {
        std::string bytes;
        // Half the rounds draw from the instruction alphabet, so that the
        // garbage reaches the instructions.
        const std::string alphabet = "PUDARSICLBTWE0123456789,;.-+ \x03";
        for (int i = 0; i < 4096; ++i) {
            char c = next();
            // Odd rounds map each byte into the alphabet, and even rounds keep the raw bytes.
            bytes.push_back(round % 2 ? alphabet[static_cast<unsigned char>(c) % alphabet.size()]
                                      : c);
        }
        SCOPED_TRACE(round);
        expect_sound(bytes);
    }
}

}  // namespace

}  // namespace hpgl::test
