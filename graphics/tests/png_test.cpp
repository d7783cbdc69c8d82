// PNG import and export: every depth and colour type into its DIB, the
// 16-to-8 stripping, interlacing, progress and cancelling, damaged and
// hostile files, and the writer's depths, refusals and replace-on-commit.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "mirv32.h"
#include "png_builder.h"
#include "progress/progress.h"
#include "test_files.h"

namespace {

using pngtest::Bytes;
using pngtest::PngPicture;

// Tests the PNG reader and writer: pictures are coded by libpng through pngtest::encode, or built
// chunk by chunk for headers libpng would not write, and are then imported through the ImportedDib
// wrapper around ipPng2Dib and checked through DibView. Export tests build DIBs with make_dib,
// write them with ipDib2Png, then read the header bytes of the file or import it again. The
// progress and cancel tests share g_steps and g_stop_after through counting_callback, and each
// resets both before a conversion. rgb packs a colour as 0xRRGGBB, the form DibView::rgb returns,
// so a pure red pixel is 0xFF0000.
std::uint32_t rgb(unsigned r, unsigned g, unsigned b) { return (r << 16) | (g << 8) | b; }

using Imported = ImportedDib<ipPng2Dib>;

// Every file a test makes lives in the fixture's ScratchDir.
class Png : public ::testing::Test {
protected:
    // EXPECT is used rather than ASSERT because ASSERT needs a function returning void. A picture
    // that libpng refused is reported here, and the test then goes on with whatever dir.write
    // makes of no bytes.
    std::string write(const PngPicture& pic, const std::string& name = "p.png") {
        Bytes bytes = pngtest::encode(pic);
        EXPECT_FALSE(bytes.empty());
        return dir.write(name, bytes);
    }
    ScratchDir dir;
};

// Each kind of PNG file: the DIB's depth and table size, and its pixels
// from the top left, row by row.
TEST_F(Png, EveryDepthAndColourTypeBecomesItsDib) {
    const std::vector<png_color> three = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // bits and colours are the expected biBitCount and biClrUsed. For gray 1 of width 3, the row
    // byte 0xA0 holds the bits 1 0 1, which give white, black, white. The byte 0x40 holds 0 1 0,
    // which give black, white, black.
    struct Case {
        const char* name;
        PngPicture pic;
        unsigned bits, colours;
        std::vector<std::uint32_t> pixels;
    } cases[] = {
        {"gray 1",
         {3, 2, 1, PNG_COLOR_TYPE_GRAY, false, {{0xA0}, {0x40}}, {}},
         1,
         2,
         {0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0}},
        {"gray 2 as 4 bits",
         {4, 1, 2, PNG_COLOR_TYPE_GRAY, false, {{0x1B}}, {}},
         4,
         4,
         {0, rgb(85, 85, 85), rgb(170, 170, 170), 0xFFFFFF}},
        {"gray 4",
         {3, 1, 4, PNG_COLOR_TYPE_GRAY, false, {{0x0F, 0x80}}, {}},
         4,
         16,
         {0, 0xFFFFFF, rgb(136, 136, 136)}},
        {"gray 8",
         {3, 1, 8, PNG_COLOR_TYPE_GRAY, false, {{0, 128, 255}}, {}},
         8,
         256,
         {0, rgb(128, 128, 128), 0xFFFFFF}},
        {"gray 16 stripped",
         {2, 1, 16, PNG_COLOR_TYPE_GRAY, false, {{0x12, 0x34, 0xAB, 0xCD}}, {}},
         8,
         256,
         {rgb(0x12, 0x12, 0x12), rgb(0xAB, 0xAB, 0xAB)}},
        {"palette 1",
         {2, 1, 1, PNG_COLOR_TYPE_PALETTE, false, {{0x40}}, {three[0], three[2]}},
         1,
         2,
         {0xFF0000, 0x0000FF}},
        {"palette 2 as 4 bits",
         {5, 1, 2, PNG_COLOR_TYPE_PALETTE, false, {{0x19, 0x80}}, three},
         4,
         3,
         {0xFF0000, 0x00FF00, 0x0000FF, 0x00FF00, 0x0000FF}},
        {"palette 4",
         {3, 1, 4, PNG_COLOR_TYPE_PALETTE, false, {{0x21, 0x00}}, three},
         4,
         3,
         {0x0000FF, 0x00FF00, 0xFF0000}},
        {"palette 8",
         {3, 1, 8, PNG_COLOR_TYPE_PALETTE, false, {{2, 0, 1}}, three},
         8,
         3,
         {0x0000FF, 0xFF0000, 0x00FF00}},
        {"RGB 8",
         {2, 2, 8, PNG_COLOR_TYPE_RGB, false, {{255, 0, 0, 1, 2, 3}, {0, 0, 255, 9, 8, 7}}, {}},
         24,
         0,
         {0xFF0000, rgb(1, 2, 3), 0x0000FF, rgb(9, 8, 7)}},
        {"RGB 16 stripped",
         {1, 1, 16, PNG_COLOR_TYPE_RGB, false, {{0x10, 0xFF, 0x20, 0x00, 0x30, 0x80}}, {}},
         24,
         0,
         {rgb(0x10, 0x20, 0x30)}},
        {"gray and alpha on white",
         {3, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, {{100, 255, 100, 0, 0, 128}}, {}},
         8,
         256,
         {rgb(100, 100, 100), 0xFFFFFF, rgb(127, 127, 127)}},
        {"RGBA on white",
         {3,
          1,
          8,
          PNG_COLOR_TYPE_RGB_ALPHA,
          false,
          {{255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 200, 128}},
          {}},
         24,
         0,
         {0xFF0000, 0xFFFFFF, rgb(127, 127, 227)}},
        {"RGBA 16 on white",
         {1, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, false, {{0, 0, 0, 0, 0xFF, 0, 0x80, 0x00}}, {}},
         24,
         0,
         {rgb(127, 127, 255)}},
    };
    // Alpha is composited on white. In gray and alpha, gray 0 at alpha 128 gives 0 + 255 * 127 /
    // 255 = 127. In RGBA, blue 200 at alpha 128 gives about 100 + 127 = 227.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Imported im(write(c.pic));
        ASSERT_TRUE(im.ok()) << im.code();
        DibView v = im.view();
        EXPECT_EQ(v.header().biBitCount, c.bits);
        EXPECT_EQ(v.header().biClrUsed, c.colours);
        EXPECT_EQ(v.header().biWidth, static_cast<LONG>(c.pic.width));
        EXPECT_EQ(v.header().biHeight, static_cast<LONG>(c.pic.height));
        // The image size must count every padded row.
        EXPECT_EQ(v.header().biSizeImage, v.stride() * c.pic.height);
        // The size is a 40-byte header, plus four bytes for each table entry, plus the rows.
        EXPECT_EQ(v.size(), 40 + 4 * c.colours + v.stride() * c.pic.height);
        std::vector<std::uint32_t> got;
        for (std::uint32_t y = 0; y < c.pic.height; ++y)
            for (std::uint32_t x = 0; x < c.pic.width; ++x)
                got.push_back(v.rgb(static_cast<int>(x), static_cast<int>(y)));
        EXPECT_EQ(got, c.pixels);
    }
}

// A picture of `width` x `height` whose samples differ everywhere.
PngPicture patterned(std::uint32_t width, std::uint32_t height, int depth, int colour_type) {
    // Gray and palette pictures have one sample per pixel.
    const unsigned channels = colour_type == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                              : colour_type == PNG_COLOR_TYPE_RGB        ? 3
                              : colour_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                         : 1;
    PngPicture pic{width, height, depth, colour_type, false, {}, {}};
    // Rows are rounded up to whole bytes. Width 13 at depth 2 with one channel is 26 bits, which
    // is 4 bytes.
    const std::size_t row_bytes = (std::size_t{width} * channels * depth + 7) / 8;
    for (std::uint32_t y = 0; y < height; ++y) {
        Bytes row(row_bytes);
        for (std::size_t i = 0; i < row_bytes; ++i)
            row[i] = static_cast<std::uint8_t>(y * 31 + i * 7);
        pic.rows.push_back(row);
    }
    if (colour_type == PNG_COLOR_TYPE_PALETTE) {
        // A full palette of 2^depth entries keeps every index the pattern makes in range. At depth
        // 8, i * 3 wraps through the cast.
        for (unsigned i = 0; i < (1u << depth); ++i)
            pic.palette.push_back({static_cast<png_byte>(i), static_cast<png_byte>(255 - i),
                                   static_cast<png_byte>(i * 3)});
    }
    return pic;
}

// libpng merges the seven passes, also where rows are converted on their
// way into the DIB.
TEST_F(Png, InterlacedFilesGiveTheSamePixelsAsPlainOnes) {
    struct Case {
        const char* name;
        int depth, colour_type;
    } cases[] = {
        {"gray 1", 1, PNG_COLOR_TYPE_GRAY},           {"gray 2", 2, PNG_COLOR_TYPE_GRAY},
        {"gray 16", 16, PNG_COLOR_TYPE_GRAY},         {"palette 4", 4, PNG_COLOR_TYPE_PALETTE},
        {"palette 2", 2, PNG_COLOR_TYPE_PALETTE},     {"RGB 8", 8, PNG_COLOR_TYPE_RGB},
        {"gray alpha", 8, PNG_COLOR_TYPE_GRAY_ALPHA}, {"RGBA 16", 16, PNG_COLOR_TYPE_RGB_ALPHA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The odd size, 13 by 11, leaves some interlace passes with partial rows and columns.
        PngPicture plain = patterned(13, 11, c.depth, c.colour_type);
        PngPicture interlaced = plain;
        interlaced.interlaced = true;
        Imported a(write(plain, "plain.png")), b(write(interlaced, "interlaced.png"));
        ASSERT_TRUE(a.ok() && b.ok()) << a.code() << " " << b.code();
        EXPECT_EQ(a.view().size(), b.view().size());
        // The whole DIB is compared, header and colour table included, so the interlaced import
        // must match byte for byte and not only in its pixels.
        EXPECT_EQ(std::memcmp(GlobalLock(a.dib()), GlobalLock(b.dib()), a.view().size()), 0);
        GlobalUnlock(a.dib());
        GlobalUnlock(b.dib());
    }
}

TEST_F(Png, SixteenBitGrayIsAnEightBitDibWithAFullGrayRamp) {
    // At width 4 and depth 16, each row holds eight bytes, a high and a low byte for each sample.
    Imported im(write(patterned(4, 3, 16, PNG_COLOR_TYPE_GRAY)));
    ASSERT_TRUE(im.ok()) << im.code();
    DibView v = im.view();
    EXPECT_EQ(v.header().biBitCount, 8);
    ASSERT_EQ(v.header().biClrUsed, 256u);
    // Each of the 256 entries must be the gray of its own index, so a pixel's index is its level.
    for (unsigned i = 0; i < 256; ++i) {
        const RGBQUAD& q = v.colour(i);
        EXPECT_TRUE(q.rgbRed == i && q.rgbGreen == i && q.rgbBlue == i && q.rgbReserved == 0) << i;
    }
    // The high byte of each sample: row 1, sample 2 is the bytes 35, 42.
    EXPECT_EQ(v.row_from_top(1)[2], 31 + 4 * 7);
}

TEST_F(Png, ARedPixelSurvivesExportAndImport) {
    // A PNG whose first pixel is pure red gives blue 0, green 0, red 255.
    Imported first(write({2, 1, 8, PNG_COLOR_TYPE_RGB, false, {{255, 0, 0, 0, 0, 0}}, {}}));
    ASSERT_TRUE(first.ok());
    const DibView v = first.view();
    // A 24-bit DIB row stores blue, green, red, so pure red shows as 0, 0, 255.
    const std::uint8_t* px = v.row_from_top(0);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 255);

    // One pixel of blue 0, green 0, red 255, followed by one padding byte that fills the row to
    // four bytes.
    HGLOBAL red = make_dib(1, 1, 24, {}, {0, 0, 255, 0});
    std::string file = dir.path("red.png");
    EXPECT_EQ(ipDib2Png(file.c_str(), 0, nullptr, red), 0);
    GlobalFree(red);
    Imported back(file);
    ASSERT_TRUE(back.ok()) << back.code();
    EXPECT_EQ(back.view().rgb(0, 0), 0xFF0000u);
}

int g_steps = 0;
int g_stop_after = 0;
// Returns 0, meaning stop, only on the call that brings g_steps to g_stop_after. With g_stop_after
// at 0, the count reaches 0 again only after wrapping, so in practice it never stops.
int counting_callback() { return ++g_steps == g_stop_after ? 0 : 1; }

// Progress is reported once per row in each pass: 5 calls for a plain picture of height 5, and 5 *
// 7 = 35 when interlaced.
TEST_F(Png, ProgressOncePerRowOfEveryPass) {
    struct Case {
        const char* name;
        bool interlaced;
        int steps;
    } cases[] = {{"plain", false, 5}, {"interlaced", true, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngPicture pic = patterned(4, 5, 8, PNG_COLOR_TYPE_GRAY);
        pic.interlaced = c.interlaced;
        g_steps = 0;
        g_stop_after = 0;
        Imported im(write(pic), 0, counting_callback);
        EXPECT_TRUE(im.ok());
        EXPECT_EQ(g_steps, c.steps);
    }
}

TEST_F(Png, CancellingTheImportGivesNineteenAndNoPicture) {
    for (int colour_type : {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_RGB_ALPHA}) {
        SCOPED_TRACE(colour_type);
        std::string file = write(patterned(4, 5, 8, colour_type));
        g_steps = 0;
        g_stop_after = 3;
        // The third call returns 0, so the import is cancelled at that row.
        EXPECT_EQ(ipPng2Dib(file.c_str(), 0, counting_callback), IPE_CANCELLED);
        // A count of exactly 3 shows that no callback came after the one that cancelled.
        EXPECT_EQ(g_steps, 3);
        // Progress reporting was ended: the next conversion may begin it.
        ASSERT_EQ(mirv::progress::begin(nullptr, nullptr), 0);
        mirv::progress::end();
    }
}

TEST_F(Png, RefusedWhileAnotherConversionHoldsProgressReporting) {
    std::string file = write(patterned(2, 2, 8, PNG_COLOR_TYPE_GRAY));
    HGLOBAL dib = make_dib(1, 1, 24, {}, {0, 0, 255, 0});
    // The test takes reporting itself, as another conversion would.
    ASSERT_EQ(mirv::progress::begin(nullptr, nullptr), 0);
    EXPECT_EQ(ipPng2Dib(file.c_str(), 0, nullptr), IPE_BUSY);
    // A refused export must not create its file, as the last check confirms.
    EXPECT_EQ(ipDib2Png(dir.path("busy.png").c_str(), 0, nullptr, dib), IPE_BUSY);
    // IP_NOWAIT lets the import run although reporting is held. Success returns a DIB handle, any
    // value above IPE_LAST, which must be freed.
    IPRESULT r = ipPng2Dib(file.c_str(), IP_NOWAIT, nullptr);
    EXPECT_GT(r, IPE_LAST);
    if (r > IPE_LAST) GlobalFree(reinterpret_cast<HGLOBAL>(r));
    mirv::progress::end();
    GlobalFree(dib);
    EXPECT_FALSE(std::filesystem::exists(dir.path("busy.png")));
}

// Damaged files end in code 31 (libpng's errors), 3 when there is no file.
TEST_F(Png, DamagedFilesAreRefused) {
    // A valid file of reasonable size, from which the cut and flipped cases are made.
    const Bytes good = pngtest::encode(patterned(40, 30, 8, PNG_COLOR_TYPE_RGB));
    ASSERT_GT(good.size(), 100u);
    auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + n); };
    auto flipped = [&](std::size_t at) {
        Bytes b = good;
        // XOR with 0x55 changes the byte whatever its value. Byte 29 is the first CRC byte of
        // IHDR: signature 8, length 4, type 4, then 13 data bytes at 16 to 28.
        b[at] ^= 0x55;
        return b;
    };
    // A palette header followed directly by IDAT, with no PLTE chunk before it.
    Bytes no_plte = pngtest::signature_and_header(1, 1, 8, PNG_COLOR_TYPE_PALETTE);
    pngtest::chunk(no_plte, "IDAT", {0x78, 0x9C, 0x63, 0x60, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01});
    pngtest::chunk(no_plte, "IEND", {});
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"signature only", cut(8)},
        {"header cut", cut(20)},
        {"cut inside the image data", cut(good.size() / 2)},
        {"cut before the last rows", cut(good.size() - 30)},
        {"not a PNG", Bytes(200, 'x')},
        {"header CRC wrong", flipped(29)},
        {"header width 0", pngtest::signature_and_header(0, 1, 8, PNG_COLOR_TYPE_GRAY)},
        {"depth 3", pngtest::signature_and_header(1, 1, 3, PNG_COLOR_TYPE_GRAY)},
        {"palette type without palette", no_plte},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Imported im(dir.write("bad.png", c.bytes));
        EXPECT_EQ(im.code(), IPE_NOPNG);
    }
    // A missing file, a null name and a directory path each fail at opening the file, not as a bad
    // PNG.
    EXPECT_EQ(Imported(dir.path("missing.png")).code(), IPE_OPEN);
    EXPECT_EQ(ipPng2Dib(nullptr, 0, nullptr), IPE_OPEN);
    EXPECT_EQ(Imported(dir.path("")).code(), IPE_OPEN);
}

TEST_F(Png, AnIndexBeyondThePaletteIsRefused) {
    // Index 5 points past a palette of two entries.
    Imported im(write({2, 1, 8, PNG_COLOR_TYPE_PALETTE, false, {{0, 5}}, {{1, 2, 3}, {4, 5, 6}}}));
    EXPECT_EQ(im.code(), IPE_NOPNG);
}

// Headers that ask for more than any DIB may hold, or more than the file
// could hold, are refused before the picture's memory is asked for.
TEST_F(Png, HugeDimensionsAreRefusedBeforeAllocating) {
    struct Case {
        const char* name;
        std::uint32_t width, height;
        int depth, colour_type;
        int code;
    } cases[] = {
        {"RGBA of 60000 x 60000: beyond any DIB", 60000, 60000, 8, PNG_COLOR_TYPE_RGB_ALPHA,
         IPE_MEMORY},
        {"widest row of 2^31 - 1 RGB pixels", 0x7FFFFFFF, 1, 16, PNG_COLOR_TYPE_RGB, IPE_MEMORY},
        {"gray of 20000 x 20000 in a tiny file", 20000, 20000, 8, PNG_COLOR_TYPE_GRAY, IPE_EOF},
        {"1 bit of 60000 x 60000 in a tiny file", 60000, 60000, 1, PNG_COLOR_TYPE_GRAY, IPE_EOF},
        {"taller than any DIB's rows", 1, 0x7FFFFFFF, 1, PNG_COLOR_TYPE_GRAY, IPE_NOPNG},
    };
    // The IDAT chunk is the same few bytes in every case. The size check in the header must
    // therefore decide the outcome, as the file could never supply the rows it claims.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = pngtest::signature_and_header(c.width, c.height, c.depth, c.colour_type);
        pngtest::chunk(b, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
        pngtest::chunk(b, "IEND", {});
        Imported im(dir.write("huge.png", b));
        EXPECT_EQ(im.code(), c.code);
    }
}

// The writer's depths: indexed DIBs as interlaced palette files, 24-bit
// DIBs as plain RGB files, 16- and 32-bit DIBs converted to RGB; each is
// read back to the same colours.
TEST_F(Png, ExportWritesEachDibDepth) {
    // RGBQUAD stores blue, green, red, reserved, so {0, 0, 255, 0} is red and {255, 0, 0, 0} is
    // blue.
    const std::vector<RGBQUAD> four = {
        {0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
    struct Case {
        const char* name;
        int width;
        unsigned bits;
        std::vector<RGBQUAD> table;
        // Rows are padded to four bytes. In the 1-bit case, 0x40 in the top row gives indices 0 1
        // 0, which are black, yellow, black, as table entry 1 is green 255 and red 255.
        Bytes pixels;  // two rows, the bottom one first
        int png_depth, png_colour_type, png_interlace;
        std::vector<std::uint32_t> top_row, bottom_row;
    } cases[] = {
        {"1 bit",
         3,
         1,
         {{0, 0, 0, 0}, {0, 255, 255, 0}},
         {0xA0, 0, 0, 0, 0x40, 0, 0, 0},
         1,
         3,
         1,
         {0, 0xFFFF00, 0},
         {0xFFFF00, 0, 0xFFFF00}},
        {"4 bits with a short table",
         3,
         4,
         four,
         {0x12, 0x30, 0, 0, 0x01, 0x20, 0, 0},
         4,
         3,
         1,
         {0, 0xFF0000, 0x00FF00},
         {0xFF0000, 0x00FF00, 0x0000FF}},
        {"8 bits",
         2,
         8,
         four,
         {3, 2, 0, 0, 1, 0, 0, 0},
         8,
         3,
         1,
         {0xFF0000, 0},
         {0x0000FF, 0x00FF00}},
        {"24 bits",
         2,
         24,
         {},
         {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0},
         8,
         2,
         0,
         {rgb(9, 8, 7), rgb(12, 11, 10)},
         {rgb(3, 2, 1), rgb(6, 5, 4)}},
        {"16 bits (5-5-5)",
         2,
         16,
         {},
         {0x00, 0x7C, 0x1F, 0x00, 0xE0, 0x03, 0xFF, 0x7F},
         8,
         2,
         0,
         {0x00FF00, 0xFFFFFF},
         {0xFF0000, 0x0000FF}},
        {"32 bits",
         1,
         32,
         {},
         {10, 20, 30, 99, 40, 50, 60, 99},
         8,
         2,
         0,
         {rgb(60, 50, 40)},
         {rgb(30, 20, 10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the 5-5-5 case, the little-endian 0x7C00 is red 31, which gives 0xFF0000. 0x001F is
        // blue, 0x03E0 is green and 0x7FFF is white.
        HGLOBAL dib = make_dib(c.width, 2, c.bits, c.table, c.pixels);
        std::string file = dir.path("out.png");
        ASSERT_EQ(ipDib2Png(file.c_str(), 0, nullptr, dib), 0);
        GlobalFree(dib);
        Bytes bytes = read_file(file);
        ASSERT_GT(bytes.size(), 29u);
        // IHDR data starts at byte 16, so depth is at 24, colour type at 25 and interlace at 28.
        EXPECT_EQ(bytes[24], c.png_depth);
        EXPECT_EQ(bytes[25], c.png_colour_type);
        EXPECT_EQ(bytes[28], c.png_interlace);
        Imported im(file);
        ASSERT_TRUE(im.ok()) << im.code();
        DibView v = im.view();
        for (int x = 0; x < c.width; ++x) {
            EXPECT_EQ(v.rgb(x, 0), c.top_row[x]) << x;
            EXPECT_EQ(v.rgb(x, 1), c.bottom_row[x]) << x;
        }
    }
}

// Only the low 16 bits of the colour count say how long the table is.
TEST_F(Png, ExportReadsTheColourTableTheDibHolds) {
    HGLOBAL dib = make_dib(2, 1, 8, {{10, 20, 30, 0}}, {0, 0, 0, 0});
    auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
    // Only the low 16 bits count, so 0x10001 means one entry. A table length read from the whole
    // value would run far past the one entry the DIB holds.
    h->biClrUsed = 0x10001;
    GlobalUnlock(dib);
    std::string file = dir.path("one.png");
    ASSERT_EQ(ipDib2Png(file.c_str(), 0, nullptr, dib), 0);
    GlobalFree(dib);
    Imported im(file);
    ASSERT_TRUE(im.ok()) << im.code();
    EXPECT_EQ(im.view().header().biClrUsed, 1u);
    // Pixel 1 is index 0, the entry blue 10, green 20, red 30.
    EXPECT_EQ(im.view().rgb(1, 0), rgb(30, 20, 10));
}

TEST_F(Png, ExportRefusesWhatMakesNoPngAndLeavesNoFile) {
    struct Case {
        const char* name;
        HGLOBAL dib;
        int code;
    } cases[] = {
        {"2 bits", make_dib(4, 1, 2, {{0, 0, 0, 0}}, {0, 0, 0, 0}), IPE_NOPNG},
        {"header too short", GlobalAlloc(GHND, 20), IPE_NOPNG},
        {"rows missing", make_dib(100, 100, 24, {}, {1, 2, 3}), IPE_NOPNG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ipDib2Png(dir.path("no.png").c_str(), 0, nullptr, c.dib), c.code);
        EXPECT_FALSE(std::filesystem::exists(dir.path("no.png")));
        GlobalFree(c.dib);
    }
    HGLOBAL dib = make_dib(1, 1, 24, {}, {0, 0, 255, 0});
    // A null name and a missing folder fail at opening; a null DIB gives IPE_MEMORY.
    EXPECT_EQ(ipDib2Png(nullptr, 0, nullptr, dib), IPE_OPEN);
    EXPECT_EQ(ipDib2Png(dir.path("no/such/folder.png").c_str(), 0, nullptr, dib), IPE_OPEN);
    EXPECT_EQ(ipDib2Png(dir.path("x.png").c_str(), 0, nullptr, nullptr), IPE_MEMORY);
    GlobalFree(dib);
}

// A cancelled export returns 0 and leaves an old file as it was; a
// finished one replaces it.
TEST_F(Png, CancelledExportKeepsTheOldFile) {
    // A 2 by 4 DIB of 8 bits in which every pixel is index 1, which is white.
    HGLOBAL dib = make_dib(2, 4, 8, {{0, 0, 0, 0}, {255, 255, 255, 0}}, Bytes(16, 1));
    std::string file = dir.write("old.png", {'o', 'l', 'd'});
    g_steps = 0;
    g_stop_after = 10;
    // A cancelled export returns 0, the same as success; only the unchanged file shows that it was
    // cancelled.
    EXPECT_EQ(ipDib2Png(file.c_str(), 0, counting_callback, dib), 0);
    EXPECT_EQ(g_steps, 10);
    EXPECT_EQ(read_file(file), (Bytes{'o', 'l', 'd'}));
    // Nothing else was left beside it.
    auto entries = std::filesystem::directory_iterator(dir.path(""));
    // Exactly one entry means no partial or temporary file was left beside the old one.
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
    g_steps = 0;
    g_stop_after = 0;
    EXPECT_EQ(ipDib2Png(file.c_str(), 0, counting_callback, dib), 0);
    // Palette DIBs are written interlaced, so 4 rows give 28 calls.
    EXPECT_EQ(g_steps, 4 * 7);  // every row of the seven passes
    Imported im(file);
    ASSERT_TRUE(im.ok());
    EXPECT_EQ(im.view().rgb(1, 3), 0xFFFFFFu);
    GlobalFree(dib);
}

// A writable, NUL-terminated copy of a path, for entry points that are given character buffers.
std::vector<char> name_buffer(const std::string& s) {
    std::vector<char> b(s.begin(), s.end());
    b.push_back('\0');
    return b;
}

TEST_F(Png, GeneralEntryPointsReachTheReaderAndWriter) {
    // The extension's mixed case still selects PNG.
    EXPECT_EQ(ipTypFromName("BILD.Png", nullptr), IPT_PNG);
    HGLOBAL red = make_dib(1, 1, 24, {}, {0, 0, 255, 0});
    std::vector<char> out = name_buffer(dir.path("a.png"));
    ASSERT_EQ(ipExport(out.data(), 0, nullptr, IPT_PNG, nullptr, nullptr, red, nullptr), 0);
    GlobalFree(red);
    struct Case {
        const char* name;
        std::string file;
        int type;
    } cases[] = {
        {"by name", dir.path("a.png"), 0},
        {"by type", dir.path("a.png"), IPT_PNG},
        {"temporary copy named after its original", dir.path("a.png") + ";SCAN.PNG", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> name = name_buffer(c.file);
        HGLOBAL dib = nullptr;
        ASSERT_EQ(ipImport(&dib, nullptr, name.data(), IP_DIB, nullptr, c.type, nullptr, nullptr),
                  0);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(DibView(dib).rgb(0, 0), 0xFF0000u);
        GlobalFree(dib);
    }
    std::vector<char> bad = name_buffer(dir.write("bad.png", Bytes(64, 0)));
    HGLOBAL dib = nullptr;
    // On failure, the output handle is left null, so the caller has nothing to free.
    EXPECT_EQ(ipImport(&dib, nullptr, bad.data(), IP_DIB, nullptr, 0, nullptr, nullptr), IPE_NOPNG);
    EXPECT_EQ(dib, nullptr);
    // Checks the message text that ipErrorText returns for IPE_NOPNG.
    EXPECT_STREQ(ipErrorText(IPE_NOPNG), "Die Datei ist keine gültige PNG-Datei");
}

}  // namespace
