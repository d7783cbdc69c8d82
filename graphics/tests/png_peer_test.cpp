// PNG files made by netpbm's pnmtopng and by ImageMagick decode to the
// pixels pngtopnm gives for them; the files our writer makes are read by
// pngtopnm to the pixels of the DIB they were made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mirv32.h"
#include "peer_tools.h"
#include "test_files.h"

namespace {

peer::Picture ours(const std::string& file) {
    return peer::picture_of(ipPng2Dib(file.c_str(), 0, nullptr));
}

// What pngtopnm makes of a file (with `options`), at 8 bits per sample:
// exactly one picture, or none.
peer::Picture pngtopnm(const std::string& file, const std::string& out,
                       const std::string& options = "") {
    if (peer::run("pngtopnm " + options + " " + file + " | pnmdepth 255 > " + out) != 0) return {};
    std::vector<peer::Picture> pictures = peer::read_pnm_stream(out);
    return pictures.size() == 1 ? pictures[0] : peer::Picture{};
}

// The header fields that say which kind of PNG file a peer wrote.
struct Kind {
    unsigned depth, colour_type, interlace;
    bool operator==(const Kind&) const = default;
};

Kind kind_of(const std::string& file) {
    std::vector<std::uint8_t> b = read_file(file);
    if (b.size() < 29) return {0, 0, 0};
    return {b[24], b[25], b[28]};
}

// The largest difference of one sample between two pictures of one size.
int largest_difference(const peer::Picture& a, const peer::Picture& b) {
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) return 256;
    int most = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        most = std::max(most, std::abs(int{a.rgb[i]} - int{b.rgb[i]}));
    return most;
}

class PngPeer : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"convert", "pnmtopng", "pngtopnm", "pnmdepth", "pnmquant"})
            if (!peer::have(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        // Smooth colour with a hard black line, of an odd size so that rows
        // of every depth end inside a byte and interlacing has short passes.
        ASSERT_EQ(peer::run("convert -size 37x23 -seed 7 plasma:fractal -fill black "
                            "-draw 'line 0,22 36,0' -depth 8 ppm:" +
                            dir.path("src.ppm")),
                  0);
        ASSERT_EQ(peer::run("ppmtopgm " + dir.path("src.ppm") + " > " + dir.path("mask.pgm")), 0);
    }

    ScratchDir dir;
};

TEST_F(PngPeer, PnmtopngFilesDecodeAsPngtopnmDecodesThem) {
    struct Case {
        const char* name;
        const char* prepare;  // a filter from the source picture
        const char* options;
        Kind kind;
    } cases[] = {
        {"gray 1", "ppmtopgm | pgmtopbm -threshold", "", {1, 0, 0}},
        {"gray 2", "ppmtopgm | pnmdepth 3", "", {2, 0, 0}},
        {"gray 4", "ppmtopgm | pnmdepth 15", "", {4, 0, 0}},
        {"gray 8", "ppmtopgm", "", {8, 0, 0}},
        {"gray 16", "ppmtopgm | pnmdepth 65535", "-force", {16, 0, 0}},
        {"palette 1", "pnmquant 2", "", {1, 3, 0}},
        {"palette 2", "pnmquant 4", "", {2, 3, 0}},
        {"palette 4", "pnmquant 16", "", {4, 3, 0}},
        {"palette 8", "pnmquant 200", "", {8, 3, 0}},
        {"RGB 8", "cat", "", {8, 2, 0}},
        {"RGB 16", "pnmdepth 65535", "-force", {16, 2, 0}},
        {"RGB 8 interlaced", "cat", "-interlace", {8, 2, 1}},
        {"gray 2 interlaced", "ppmtopgm | pnmdepth 3", "-interlace", {2, 0, 1}},
        {"palette 4 interlaced", "pnmquant 16", "-interlace", {4, 3, 1}},
        {"gray 16 interlaced", "ppmtopgm | pnmdepth 65535", "-force -interlace", {16, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string prepared = dir.path("prep.pnm");
        ASSERT_EQ(peer::run("cat " + dir.path("src.ppm") + " | " + c.prepare + " > " + prepared),
                  0);
        std::string png = dir.path("n.png");
        ASSERT_EQ(peer::run("pnmtopng " + std::string(c.options) + " " + prepared + " > " + png),
                  0);
        EXPECT_TRUE(kind_of(png) == c.kind);
        peer::Picture reference = pngtopnm(png, dir.path("ref.pnm"));
        ASSERT_GT(reference.width, 0) << "pngtopnm could not read " << png;
        EXPECT_TRUE(ours(png) == reference);
    }
}

// Files with an alpha channel are composited on white, as pngtopnm -mix
// does with a white background (up to rounding of one level).
TEST_F(PngPeer, AlphaIsCompositedOnWhiteAsPngtopnmMixes) {
    const std::string alpha = dir.path("src.ppm") + " " + dir.path("mask.pgm") +
                              " -alpha off -compose CopyOpacity -composite ";
    struct Case {
        const char* name;
        std::string command;  // an ImageMagick command line without the output
        Kind kind;
    } cases[] = {
        {"gray and alpha 8",
         "convert " + alpha + "-colorspace gray -define png:color-type=4 png:",
         {8, 4, 0}},
        {"RGBA 8", "convert " + alpha + "PNG32:", {8, 6, 0}},
        {"RGBA 8 interlaced", "convert " + alpha + "-interlace PNG PNG32:", {8, 6, 1}},
        {"RGBA 16", "convert " + alpha + "-depth 16 PNG64:", {16, 6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string png = dir.path("a.png");
        ASSERT_EQ(peer::run(c.command + png), 0);
        EXPECT_TRUE(kind_of(png) == c.kind);
        peer::Picture reference = pngtopnm(png, dir.path("ref.pnm"), "-mix -background=white");
        ASSERT_GT(reference.width, 0);
        EXPECT_LE(largest_difference(ours(png), reference), 1);
    }
}

// ImageMagick's 16-bit files hold samples that are no multiple of 257: we
// keep the high byte where pngtopnm rounds, so a level may differ by one.
TEST_F(PngPeer, ImageMagickFilesDecodeAsPngtopnmDecodesThem) {
    struct Case {
        const char* name;
        const char* options;
        Kind kind;
        int tolerance;
    } cases[] = {
        {"gray 16",
         "-colorspace gray -depth 16 -define png:bit-depth=16 -define png:color-type=0",
         {16, 0, 0},
         1},
        {"RGB 16", "-depth 16 -define png:format=png48", {16, 2, 0}, 1},
        {"palette 8", "-colors 100 -define png:format=png8", {8, 3, 0}, 0},
        {"gray 8 interlaced",
         "-colorspace gray -interlace PNG -define png:color-type=0",
         {8, 0, 1},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string png = dir.path("im.png");
        ASSERT_EQ(peer::run("convert " + dir.path("src.ppm") + " " + c.options + " png:" + png), 0);
        EXPECT_TRUE(kind_of(png) == c.kind);
        peer::Picture reference = pngtopnm(png, dir.path("ref.pnm"));
        ASSERT_GT(reference.width, 0);
        EXPECT_LE(largest_difference(ours(png), reference), c.tolerance);
    }
}

// DIBs of 1, 4, 8 and 24 bits (read from BMP files ImageMagick wrote) come
// back from pngtopnm with their pixels.
TEST_F(PngPeer, ExportedFilesReadBackByPngtopnm) {
    struct Case {
        const char* name;
        const char* options;
        unsigned bits;
    } cases[] = {
        {"1 bit", "-monochrome -type Bilevel", 1},
        {"4 bits", "-colors 16 -type Palette -depth 4", 4},
        {"8 bits", "-colors 200 -type Palette", 8},
        {"24 bits", "-type TrueColor", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bmp = dir.path("in.bmp");
        ASSERT_EQ(peer::run("convert " + dir.path("src.ppm") + " " + c.options + " BMP3:" + bmp),
                  0);
        HGLOBAL dib = mirv_test_dib(bmp);
        ASSERT_NE(dib, nullptr);
        ASSERT_EQ(DibView(dib).header().biBitCount, c.bits);
        std::string png = dir.path("out.png");
        ASSERT_EQ(ipDib2Png(png.c_str(), 0, nullptr, dib), 0);
        peer::Picture reference = pngtopnm(png, dir.path("ref.pnm"));
        ASSERT_GT(reference.width, 0);
        HGLOBAL copy = mirv_test_dib(bmp);
        EXPECT_TRUE(peer::picture_of(reinterpret_cast<IPRESULT>(copy)) == reference);
        GlobalFree(dib);
    }
}

// 16- and 32-bit DIBs are written as 24-bit RGB files.
TEST_F(PngPeer, SixteenAndThirtyTwoBitDibsAreWrittenAsRgb) {
    struct Case {
        const char* name;
        unsigned bits;
        std::vector<std::uint8_t> pixels;  // 2 x 2, bottom row first
        std::vector<std::uint8_t> top_down_rgb;
    } cases[] = {
        {"16 bits",
         16,
         {0x00, 0x7C, 0x10, 0x42, 0x1F, 0x00, 0xE0, 0x03},
         {0, 0, 255, 0, 255, 0, 255, 0, 0, 132, 132, 132}},
        {"32 bits",
         32,
         {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0},
         {9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HGLOBAL dib = make_dib(2, 2, c.bits, {}, c.pixels);
        std::string png = dir.path("deep.png");
        ASSERT_EQ(ipDib2Png(png.c_str(), 0, nullptr, dib), 0);
        GlobalFree(dib);
        EXPECT_TRUE(kind_of(png) == (Kind{8, 2, 0}));
        peer::Picture reference = pngtopnm(png, dir.path("ref.pnm"));
        EXPECT_EQ(reference.rgb, c.top_down_rgb);
    }
}

}  // namespace
