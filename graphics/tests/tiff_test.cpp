// TIFF import and export: the tag defaults, the colour tables, strips and
// tiles, contiguous and separate planes, the sample interleaving, the
// pictures read through libtiff's RGBA reading, hostile files, libtiff's
// message boxes, progress and cancelling, and the writer's compression
// selector, photometric choice, tags and replace-on-commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "formats/tiff/tiff_client.h"
#include "frame/library_state.h"
#include "message_box_recorder.h"
#include "mirv32.h"
#include "progress/progress.h"
#include "test_files.h"
#include "tiff_builder.h"

namespace {

using tifftest::Bytes;
using tifftest::TiffPicture;

// rgb packs red, green and blue as 0xRRGGBB, the form the comparisons use for DIB pixels.
constexpr std::uint32_t kWhite = 0xFFFFFF;
std::uint32_t rgb(unsigned r, unsigned g, unsigned b) { return (r << 16) | (g << 8) | b; }

using Imported = ImportedDib<ipTif2Dib>;

// Every pixel's colour, rows from the top.
std::vector<std::uint32_t> colours_of(const DibView& v) {
    // Row-major from the top, so the result compares directly with expected vectors built with y
    // outer and x inner.
    std::vector<std::uint32_t> out;
    for (int y = 0; y < v.header().biHeight; ++y)
        for (int x = 0; x < v.header().biWidth; ++x) out.push_back(v.rgb(x, y));
    return out;
}

class Tiff : public ::testing::Test {
protected:
    // Stores a built picture in the scratch folder. A refusal from libtiff fails the test but does
    // not stop it, so the caller still gets the path.
    std::string write(const TiffPicture& pic, const std::string& name = "p.tif") {
        const std::string file = dir.path(name);
        EXPECT_TRUE(tifftest::write_tiff(file, pic));
        return file;
    }
    ScratchDir dir;
    // Records message boxes instead of showing them; LibraryMessagesAreBoxes inspects its calls.
    MessageBoxRecorder boxes;
};

TEST_F(Tiff, BilevelTablesFollowThePhotometric) {
    struct Case {
        int photometric;
        RGBQUAD entry0, entry1;
    } cases[] = {
        {PHOTOMETRIC_MINISWHITE, {255, 255, 255, 0}, {0, 0, 0, 0}},
        {PHOTOMETRIC_MINISBLACK, {0, 0, 0, 0}, {255, 255, 255, 255}},
        // Without the tag: white is zero.
        {-1, {255, 255, 255, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.photometric);
        // 10 x 2 one-bit rows of 2 bytes each: 0xA5 0x40, then 0x0F 0xC0. Only the two-entry table
        // depends on the photometric; biClrUsed 0 means the full two-entry table.
        TiffPicture pic = tifftest::picture(10, 2, 1, 1, c.photometric);
        pic.planes = {{0xA5, 0x40, 0x0F, 0xC0}};
        Imported im(write(pic));
        ASSERT_TRUE(im.ok()) << im.code();
        DibView v = im.view();
        EXPECT_EQ(v.header().biBitCount, 1);
        EXPECT_EQ(v.header().biClrUsed, 0u);
        // Compared as 4 raw bytes, so rgbReserved counts too.
        EXPECT_EQ(std::memcmp(&v.colour(0), &c.entry0, 4), 0);
        EXPECT_EQ(std::memcmp(&v.colour(1), &c.entry1, 4), 0);
        // The bits as stored, top row last in the DIB.
        EXPECT_EQ(v.row_from_top(0)[0], 0xA5);
        EXPECT_EQ(v.row_from_top(0)[1], 0x40);
        EXPECT_EQ(v.row_from_top(1)[0], 0x0F);
    }
}

// 300 dpi / 0.0254 = 11811. 72 dpi gives 2834.6 and 144 dpi gives 5669.3, both truncated. 118 per
// centimetre is 11800. 1e9 per inch overflows LONG and is clamped to its maximum.
TEST_F(Tiff, ResolutionBecomesPixelsPerMetre) {
    struct Case {
        float x, y;
        unsigned unit;
        LONG x_ppm, y_ppm;
    } cases[] = {
        {0, 0, 0, 11811, 11811},                       // no tags: 300 dpi
        {118, 118, RESUNIT_CENTIMETER, 11800, 11800},  // dots per centimetre
        {72, 144, RESUNIT_INCH, 2834, 5669},
        {10, 20, RESUNIT_NONE, 1000, 2000},                  // taken as centimetres
        {1e9f, 1e9f, RESUNIT_INCH, 2147483647, 2147483647},  // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x_ppm);
        // A 1 x 1 8-bit gray picture; only the resolution tags vary.
        TiffPicture pic = tifftest::picture(1, 1, 8, 1, PHOTOMETRIC_MINISBLACK);
        pic.x_resolution = c.x;
        pic.y_resolution = c.y;
        pic.unit = c.unit;
        pic.planes = {{7}};
        Imported im(write(pic));
        ASSERT_TRUE(im.ok()) << im.code();
        EXPECT_EQ(im.view().header().biXPelsPerMeter, c.x_ppm);
        EXPECT_EQ(im.view().header().biYPelsPerMeter, c.y_ppm);
    }
}

TEST_F(Tiff, GrayAndPaletteTables) {
    // 4-bit gray: the ramp 0, 16, ... 240; white-is-zero turns it round.
    TiffPicture gray = tifftest::picture(4, 1, 4, 1, PHOTOMETRIC_MINISBLACK);
    // Pixels 0, 1, 15 and 14, packed two to a byte with the high nibble first, give levels 0, 16,
    // 240 and 224.
    gray.planes = {{0x01, 0xFE}};
    {
        Imported im(write(gray));
        ASSERT_TRUE(im.ok()) << im.code();
        DibView v = im.view();
        EXPECT_EQ(v.header().biBitCount, 4);
        for (unsigned i = 0; i < 16; ++i) EXPECT_EQ(v.colour(i).rgbGreen, i * 16) << i;
        EXPECT_EQ(colours_of(v), (std::vector<std::uint32_t>{0, rgb(16, 16, 16), rgb(240, 240, 240),
                                                             rgb(224, 224, 224)}));
    }
    // Reversed: entry 0 is white and entry 15 is 255 - 240 = 15.
    gray.photometric = PHOTOMETRIC_MINISWHITE;
    {
        Imported im(write(gray, "w.tif"));
        ASSERT_TRUE(im.ok());
        EXPECT_EQ(im.view().colour(0).rgbRed, 255);
        EXPECT_EQ(im.view().colour(15).rgbRed, 255 - 240);
    }
    // A palette: each 16-bit entry divided by 256.
    TiffPicture palette = tifftest::picture(2, 1, 4, 1, PHOTOMETRIC_PALETTE);
    // At 4 bits there are three runs of 16: red at 0 to 15, green at 16 to 31 and blue at 32 to
    // 47. Everything not set is black.
    palette.colour_map.assign(48, 0);
    palette.colour_map[1] = 0xFFFF;       // red of 1
    palette.colour_map[16 + 2] = 0x8000;  // green of 2
    palette.colour_map[32 + 2] = 0x1234;  // blue of 2
    // 0x12 holds pixel 1, then pixel 2. Red of 1 is 0xFFFF / 256 = 255; green of 2 is 0x8000 / 256
    // = 128 and blue of 2 is 0x1234 / 256 = 0x12.
    palette.planes = {{0x12}};
    Imported im(write(palette, "pal.tif"));
    ASSERT_TRUE(im.ok()) << im.code();
    EXPECT_EQ(colours_of(im.view()),
              (std::vector<std::uint32_t>{rgb(255, 0, 0), rgb(0, 128, 0x12)}));
}

// A picture whose pixel (x, y) is (x * 20 + y, 200 - x, y * 9), in every
// storage: stripped or tiled (with right-hand and bottom partial tiles),
// contiguous or separate.
TiffPicture rgb_picture(std::uint32_t w, std::uint32_t h, unsigned planar, std::uint32_t tile) {
    // Contiguous pictures interleave R, G and B in one plane; separate ones put each sample in its
    // own plane. The sums wrap at 8 bits, which is why the expected colours mask with 255.
    TiffPicture p = tifftest::picture(w, h, 8, 3, PHOTOMETRIC_RGB, planar);
    p.tile = tile;
    if (planar == PLANARCONFIG_CONTIG)
        p.planes.assign(1, {});
    else
        p.planes.assign(3, {});
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint8_t s[3] = {std::uint8_t(x * 20 + y), std::uint8_t(200 - x),
                                       std::uint8_t(y * 9)};
            for (unsigned i = 0; i < 3; ++i)
                p.planes[planar == PLANARCONFIG_CONTIG ? 0 : i].push_back(s[i]);
        }
    return p;
}

TEST_F(Tiff, StripsTilesAndPlanesGiveTheSameColours) {
    // 37 x 21 in 16-wide tiles leaves right-hand tiles of 5 columns and bottom tiles of 5 rows.
    const std::uint32_t w = 37, h = 21;
    std::vector<std::uint32_t> expected;
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
            expected.push_back(rgb((x * 20 + y) & 255, 200 - x, (y * 9) & 255));
    struct Case {
        const char* name;
        unsigned planar;
        std::uint32_t tile;
    } cases[] = {{"contiguous strips", PLANARCONFIG_CONTIG, 0},
                 {"separate strips", PLANARCONFIG_SEPARATE, 0},
                 {"contiguous tiles", PLANARCONFIG_CONTIG, 16},
                 {"separate tiles", PLANARCONFIG_SEPARATE, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Imported im(write(rgb_picture(w, h, c.planar, c.tile)));
        ASSERT_TRUE(im.ok()) << im.code();
        EXPECT_EQ(im.view().header().biBitCount, 24);
        EXPECT_EQ(colours_of(im.view()), expected);
    }
}

TEST_F(Tiff, PartialTilesAreClippedToTheWidth) {
    // 8-bit gray, 18 x 18 in 16 x 16 tiles: the right-hand tiles hold 2
    // columns of the picture and 14 of padding the DIB must not receive.
    TiffPicture p = tifftest::picture(18, 18, 8, 1, PHOTOMETRIC_MINISBLACK);
    p.tile = 16;
    p.planes = {{}};
    for (unsigned y = 0; y < 18; ++y)
        for (unsigned x = 0; x < 18; ++x) p.planes[0].push_back(std::uint8_t(x * 10 + y));
    Imported im(write(p));
    ASSERT_TRUE(im.ok()) << im.code();
    DibView v = im.view();
    // 18 one-byte pixels rounded up to a multiple of 4 give a DIB stride of 20, so bytes 18 and 19
    // of each row are padding.
    ASSERT_EQ(v.stride(), 20u);
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x) ASSERT_EQ(v.row_from_top(y)[x], x * 10 + y) << x << "," << y;
        // The DIB row's padding stays zero.
        EXPECT_EQ(v.row_from_top(y)[18], 0);
        EXPECT_EQ(v.row_from_top(y)[19], 0);
    }
}

// Several samples a pixel that are no RGB: 1-bit samples of four planes
// make 4-bit pixels, the first plane the most significant bit; stored
// contiguously the bits already are the pixels.
TEST_F(Tiff, SeparateSamplesAreInterleavedIntoPixels) {
    // Pixel values of the 9 x 1 picture.
    const std::uint8_t pixels[9] = {0x0, 0x1, 0x2, 0x4, 0x8, 0xF, 0xA, 0x5, 0x9};
    // Each separate plane row is (9 + 7) / 8 = 2 bytes. Plane p holds bit 8 >> p of each pixel, at
    // mask 0x80 >> (x % 8) in byte x / 8.
    TiffPicture separate =
        tifftest::picture(9, 1, 1, 4, PHOTOMETRIC_MINISBLACK, PLANARCONFIG_SEPARATE);
    separate.planes.assign(4, Bytes(2, 0));
    TiffPicture contiguous =
        tifftest::picture(9, 1, 1, 4, PHOTOMETRIC_MINISBLACK, PLANARCONFIG_CONTIG);
    // Contiguous: 9 pixels of 4 bits are 36 bits, rounded up to 5 bytes, with even pixels in the
    // high nibble.
    contiguous.planes.assign(1, Bytes(5, 0));
    for (unsigned x = 0; x < 9; ++x) {
        for (unsigned p = 0; p < 4; ++p)
            if (pixels[x] & (8 >> p)) separate.planes[p][x / 8] |= std::uint8_t(0x80 >> (x % 8));
        contiguous.planes[0][x / 2] |= std::uint8_t(pixels[x] << (x % 2 ? 0 : 4));
    }
    for (const TiffPicture* pic : {&separate, &contiguous}) {
        SCOPED_TRACE(pic->planar);
        Imported im(write(*pic));
        ASSERT_TRUE(im.ok()) << im.code();
        DibView v = im.view();
        ASSERT_EQ(v.header().biBitCount, 4);
        // The DIB is 4 bits a pixel with even x in the high nibble, the same layout as the
        // contiguous file.
        for (unsigned x = 0; x < 9; ++x)
            EXPECT_EQ((v.row_from_top(0)[x / 2] >> (x % 2 ? 0 : 4)) & 15, pixels[x]) << x;
    }
    // Two 4-bit samples in two planes: whole samples side by side.
    TiffPicture wide = tifftest::picture(3, 1, 4, 2, PHOTOMETRIC_MINISBLACK, PLANARCONFIG_SEPARATE);
    // Plane 0 holds samples 1, 2, 3 and plane 1 holds A, B, C. Each 8-bit pixel puts the first
    // plane's sample in the high nibble, giving 0x1A, 0x2B, 0x3C.
    wide.planes = {{0x12, 0x30}, {0xAB, 0xC0}};
    Imported im(write(wide, "wide.tif"));
    ASSERT_TRUE(im.ok()) << im.code();
    DibView v = im.view();
    ASSERT_EQ(v.header().biBitCount, 8);
    EXPECT_EQ(v.row_from_top(0)[0], 0x1A);
    EXPECT_EQ(v.row_from_top(0)[1], 0x2B);
    EXPECT_EQ(v.row_from_top(0)[2], 0x3C);
}

// What the row copies cannot convert becomes 24 bits through libtiff's
// RGBA reading.
TEST_F(Tiff, OtherKindsBecomeTwentyFourBits) {
    // CMYK (0, 0, 0, 0) is white and (0, 255, 255, 0) is red. The second 16-bit pixel's red bytes
    // 0x34, 0x12 come out as 0x12. The zero-alpha pixel comes out white. 2-bit level 1 of 3 is 255
    // / 3 = 85.
    struct Case {
        const char* name;
        TiffPicture pic;
        std::uint32_t first, second;
    } cases[] = {
        {"CMYK",
         tifftest::picture(2, 1, 8, 4, PHOTOMETRIC_SEPARATED, PLANARCONFIG_CONTIG,
                           {{0, 0, 0, 0, 0, 255, 255, 0}}),
         kWhite, rgb(255, 0, 0)},
        {"16-bit RGB",
         tifftest::picture(2, 1, 16, 3, PHOTOMETRIC_RGB, PLANARCONFIG_CONTIG,
                           {{0xFF, 0xFF, 0, 0, 0, 0, 0x34, 0x12, 0xFF, 0xFF, 0, 0}}),
         rgb(255, 0, 0), rgb(0x12, 255, 0)},
        {"RGB with unassociated alpha",
         tifftest::picture(2, 1, 8, 4, PHOTOMETRIC_RGB, PLANARCONFIG_CONTIG,
                           {{0, 0, 0, 0, 200, 100, 50, 255}}),
         kWhite, rgb(200, 100, 50)},
        {"2-bit gray",
         tifftest::picture(4, 1, 2, 1, PHOTOMETRIC_MINISBLACK, PLANARCONFIG_CONTIG, {{0x1B}}), 0,
         rgb(85, 85, 85)},
    };
    // Set after building because picture() takes no extra samples; it marks the fourth sample as
    // unassociated alpha.
    cases[2].pic.extra = {EXTRASAMPLE_UNASSALPHA};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Imported im(write(c.pic));
        ASSERT_TRUE(im.ok()) << im.code();
        DibView v = im.view();
        EXPECT_EQ(v.header().biBitCount, 24);
        EXPECT_EQ(v.rgb(0, 0), c.first);
        EXPECT_EQ(v.rgb(1, 0), c.second);
    }
}

// A little-endian TIFF file of one directory holding `entries` (tag, type,
// count, value) and then `tail` bytes.
Bytes raw_tiff(const std::vector<std::array<std::uint32_t, 4>>& entries, const Bytes& tail = {}) {
    // 'II' and 42 begin a little-endian header, and the directory follows at offset 8: a 16-bit
    // count, 12 bytes for each entry, then a zero next-directory offset. Each value goes whole
    // into the 4-byte field, low bytes first.
    Bytes b = {'I', 'I', 42, 0};
    put32(b, 8);
    put16(b, static_cast<unsigned>(entries.size()));
    for (const auto& e : entries) {
        put16(b, e[0]);
        put16(b, e[1]);
        put32(b, e[2]);
        put32(b, e[3]);
    }
    put32(b, 0);
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

TEST_F(Tiff, DamagedAndHostileFilesGiveCodes) {
    const std::uint32_t kShort = 3, kLong = 4;
    // 8 header bytes, 2 for the count, 7 entries of 12 and 4 for the next offset make 98, where
    // StripOffsets points.
    const std::uint32_t data = 8 + 2 + 12 * 7 + 4;  // where the tail starts with 7 entries
    // One uncompressed 8-bit strip of w x h pixels that claims `bytes` bytes, while the file holds
    // only 16 bytes of 0x55 there.
    auto picture = [&](std::uint32_t w, std::uint32_t h, std::uint32_t bytes,
                       std::uint32_t photometric = 1) {
        return raw_tiff({{256, kLong, 1, w},
                         {257, kLong, 1, h},
                         {258, kShort, 1, 8},
                         {259, kShort, 1, 1},
                         {262, kShort, 1, photometric},
                         {273, kLong, 1, data},
                         {279, kLong, 1, bytes}},
                        Bytes(16, 0x55));
    };
    // A 4 x 8 picture needs 32 bytes but only 16 exist, giving IPE_EOF. The 0x7FFFFFFF square is
    // expected to give IPE_MEMORY, while 60000 x 15000 is expected to give IPE_EOF.
    struct Case {
        const char* name;
        Bytes file;
        int code;
    } cases[] = {
        {"no TIFF", {'B', 'M', 0, 0, 0, 0, 0, 0}, IPE_OPEN},
        {"empty", {}, IPE_OPEN},
        // libtiff itself refuses a directory without the size.
        {"no width", raw_tiff({{257, kLong, 1, 1}, {258, kShort, 1, 8}}), IPE_OPEN},
        {"rows beyond the file", picture(4, 8, 32), IPE_EOF},
        {"huge, beyond any DIB", picture(0x7FFFFFFF, 0x7FFFFFFF, 16), IPE_MEMORY},
        {"large, beyond the file", picture(60000, 60000 / 4, 16), IPE_EOF},
        {"transparency mask", picture(4, 4, 16, PHOTOMETRIC_MASK), IPE_TIFFFORMAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Imported im(dir.write("bad.tif", c.file));
        EXPECT_EQ(im.code(), c.code);
    }
    // The one that fits reads.
    Imported fits(dir.write("good.tif", picture(4, 4, 16)));
    ASSERT_TRUE(fits.ok()) << fits.code();
    EXPECT_EQ(fits.view().row_from_top(3)[3], 0x55);
    // A missing file gives IPE_OPEN straight from ipTif2Dib.
    EXPECT_EQ(ipTif2Dib(dir.path("missing.tif").c_str(), 0, nullptr), IPE_OPEN);
}

TEST_F(Tiff, LibraryMessagesAreBoxes) {
    // An error: shown with its module, under the quiet setting too.
    mirv::library_state().quiet = true;
    // A header libtiff refuses to open.
    Imported im(dir.write("bad.tif", {'I', 'I', 43, 0, 1, 2, 3, 4}));
    mirv::library_state().quiet = false;
    EXPECT_EQ(im.code(), IPE_OPEN);
    ASSERT_FALSE(boxes.calls.empty());
    EXPECT_EQ(boxes.calls[0].caption, "TIFF Error");
    EXPECT_EQ(boxes.calls[0].text.rfind("Module ", 0), 0u) << boxes.calls[0].text;
    // Errors are system-modal boxes whose text starts with the module prefix.
    EXPECT_NE(boxes.calls[0].style & MB_SYSTEMMODAL, 0u);

    // A warning (an unknown tag): shown, but not under the quiet setting.
    TiffPicture pic = tifftest::picture(1, 1, 8, 1, PHOTOMETRIC_MINISBLACK);
    pic.planes = {{9}};
    std::string file = write(pic);
    Bytes bytes = read_file(file);
    // Entries out of order: libtiff reads them, with a warning.
    const std::size_t ifd = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | std::size_t{bytes[7]} << 24;
    // Makes sure the count and two 12-byte entries lie inside the file.
    ASSERT_LT(ifd + 2 + 24, bytes.size());
    // Swaps the first two 12-byte entries after the count, so the tags are no longer in ascending
    // order.
    std::swap_ranges(bytes.begin() + std::ptrdiff_t(ifd + 2),
                     bytes.begin() + std::ptrdiff_t(ifd + 14),
                     bytes.begin() + std::ptrdiff_t(ifd + 14));
    file = dir.write("warn.tif", bytes);
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet);
        boxes.calls.clear();
        mirv::library_state().quiet = quiet;
        Imported w(file);
        mirv::library_state().quiet = false;
        std::size_t warnings = 0;
        for (const auto& c : boxes.calls) warnings += c.caption == "TIFF Warning";
        EXPECT_TRUE(w.ok());
        // A warning box appears exactly when quiet is off; the file reads either way.
        EXPECT_EQ(warnings > 0, !quiet);
    }
}

// Wraps the va_list form of message_text so the test can pass printf-style arguments.
std::string message(const char* module, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = mirv::tiff::message_text(module, format, args);
    va_end(args);
    return s;
}

TEST(TiffMessages, ModulePrefixAndLength) {
    EXPECT_EQ(message("TIFFReadDirectory", "Bad value %d", 7),
              "Module TIFFReadDirectory: Bad value 7");
    // A null module gives the formatted text alone, without the prefix.
    EXPECT_EQ(message(nullptr, "%s: Cannot open", "x.tif"), "x.tif: Cannot open");
    const std::string long_text(1000, 'a');
    // A long message and a long module both cut the result to 400 characters.
    EXPECT_EQ(message("m", "%s", long_text.c_str()).size(), 400u);
    EXPECT_EQ(message(long_text.c_str(), "%s", "x").size(), 400u);
}

// Shared with counting_callback; each test resets both before use.
int g_steps = 0;
int g_stop_after = 0;
// Counts calls and returns 0, asking to cancel, on call number g_stop_after. With 0 it never
// cancels, because the count starts at 1.
int counting_callback() { return ++g_steps == g_stop_after ? 0 : 1; }

TEST_F(Tiff, ProgressAndCancelling) {
    struct Case {
        const char* name;
        TiffPicture pic;
        // 5 x 7 contiguous gives 7 rows; separate gives 3 planes x 7 = 21; 40 x 20 in 16-wide
        // tiles gives 3 across x 2 down = 6.
        int steps;  // once a row (or tile) of every plane
    } cases[] = {{"strips", rgb_picture(5, 7, PLANARCONFIG_CONTIG, 0), 7},
                 {"planes", rgb_picture(5, 7, PLANARCONFIG_SEPARATE, 0), 21},
                 {"tiles", rgb_picture(40, 20, PLANARCONFIG_CONTIG, 16), 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = write(c.pic);
        g_steps = 0;
        g_stop_after = 0;
        Imported im(file, 0, counting_callback);
        EXPECT_TRUE(im.ok());
        EXPECT_EQ(g_steps, c.steps);
        g_steps = 0;
        g_stop_after = 2;
        // Cancelling on the second step gives IPE_CANCELLED.
        EXPECT_EQ(ipTif2Dib(file.c_str(), 0, counting_callback), IPE_CANCELLED);
        // The test expects a new progress run to begin with 0 after the cancelled import.
        ASSERT_EQ(mirv::progress::begin(nullptr, nullptr), 0);
        mirv::progress::end();
    }
}

// --- export ---------------------------------------------------------------

HGLOBAL bilevel_dib(const RGBQUAD& entry0, const RGBQUAD& entry1) {
    // 16 x 3: rows from the bottom.
    return make_dib(16, 3, 1, {entry0, entry1},
                    {0xF0, 0x0F, 0, 0, 0xAA, 0x55, 0, 0, 0x01, 0x80, 0, 0}, 3780);
}

// A 4 x 6 8-bit picture with a full gray ramp table. Its pixels are i * 10 in storage order,
// bottom row first, in rows of exactly 4 bytes, at 11811 pixels per metre.
HGLOBAL gray_dib() {
    std::vector<RGBQUAD> ramp;
    for (unsigned i = 0; i < 256; ++i) ramp.push_back({BYTE(i), BYTE(i), BYTE(i), 0});
    Bytes pixels;
    for (unsigned i = 0; i < 4 * 6; ++i) pixels.push_back(BYTE(i * 10));
    return make_dib(4, 6, 8, ramp, pixels, 11811);
}

TEST_F(Tiff, CompressionSelectorAndDefaults) {
    struct Case {
        DWORD flags;
        std::uint16_t bilevel, gray;  // the compression written for each
    } cases[] = {
        {0, COMPRESSION_NONE, COMPRESSION_NONE},
        {IP_OPTIONS, COMPRESSION_PACKBITS, COMPRESSION_LZW},
        {0x20 | IP_OPTIONS, COMPRESSION_NONE, COMPRESSION_NONE},
        {0x40, COMPRESSION_LZW, COMPRESSION_LZW},
        {0x60, COMPRESSION_CCITTRLE, 0},  // CCITT codings take bilevel pictures only
        {0x80, COMPRESSION_CCITTFAX3, 0},
        {0xA0, COMPRESSION_CCITTFAX4, 0},
        {0xC0, COMPRESSION_PACKBITS, COMPRESSION_PACKBITS},
        {0xE0 | IP_OPTIONS, COMPRESSION_PACKBITS, COMPRESSION_LZW},
    };
    // Bilevel 16 x 3 rows are 2 bytes padded to 4. Bottom-up storage puts 0xAA 0x55 in the middle
    // row and 0x01 0x80 on top, so pixel 7 of the top row is bit 0 of 0x01: entry 1, white.
    HGLOBAL bilevel = bilevel_dib({0, 0, 0, 0}, {255, 255, 255, 0});
    HGLOBAL gray = gray_dib();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const std::string b = dir.path("b.tif"), g = dir.path("g.tif");
        ASSERT_EQ(ipDib2Tif(b.c_str(), c.flags, nullptr, bilevel), 0);
        EXPECT_EQ(tifftest::read_back(b).compression, c.bilevel);
        Imported back(b);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back.view().row_from_top(1)[0], 0xAA);
        EXPECT_EQ(back.view().rgb(7, 0), kWhite);
        // Removed first, so the existence check below sees only what this call left.
        std::filesystem::remove(g);
        const int code = ipDib2Tif(g.c_str(), c.flags, nullptr, gray);
        if (c.gray == 0) {
            // A CCITT coding asked for an 8-bit picture gives IPE_MEMORY and leaves no file.
            EXPECT_EQ(code, IPE_MEMORY);
            EXPECT_FALSE(std::filesystem::exists(g));
            continue;
        }
        ASSERT_EQ(code, 0);
        EXPECT_EQ(tifftest::read_back(g).compression, c.gray);
        Imported back_gray(g);
        ASSERT_TRUE(back_gray.ok());
        // The top row is stored last, so its pixel 3 is index 5 * 4 + 3 = 23, value 230.
        EXPECT_EQ(back_gray.view().row_from_top(0)[3], 5 * 4 * 10 + 30);
    }
    GlobalFree(bilevel);
    GlobalFree(gray);
}

TEST_F(Tiff, FaxCodingsStripsAndTags) {
    HGLOBAL bilevel = bilevel_dib({0, 0, 0, 0}, {255, 255, 255, 0});
    const std::string file = dir.path("f.tif");
    // Group 3: one strip, fill order 2, Group3Options 0, inches.
    ASSERT_EQ(ipDib2Tif(file.c_str(), 0x80, nullptr, bilevel), 0);
    tifftest::ReadBack g3 = tifftest::read_back(file);
    EXPECT_EQ(g3.strips, 1u);
    EXPECT_EQ(g3.rows_per_strip, 3u);
    EXPECT_EQ(g3.fill_order, FILLORDER_LSB2MSB);
    EXPECT_EQ(g3.group3, 0u);
    EXPECT_EQ(g3.unit, RESUNIT_INCH);
    // 3780 pixels per metre, written per inch: 3780 * 0.0254, about 96.
    EXPECT_FLOAT_EQ(g3.x_resolution, 3780 * 0.0254f);
    // Group 4: 32767 / row bytes rows a strip.
    ASSERT_EQ(ipDib2Tif(file.c_str(), 0xA0, nullptr, bilevel), 0);
    tifftest::ReadBack g4 = tifftest::read_back(file);
    // 16 pixels make 2-byte rows: 32767 / 2 = 16383 rows per strip.
    EXPECT_EQ(g4.rows_per_strip, 32767u / 2);
    EXPECT_EQ(g4.fill_order, FILLORDER_MSB2LSB);
    GlobalFree(bilevel);
}

TEST_F(Tiff, PhotometricOfTheWrittenFile) {
    HGLOBAL black_first = bilevel_dib({0, 0, 0, 0}, {255, 255, 255, 0});
    HGLOBAL white_first = bilevel_dib({255, 255, 255, 0}, {0, 0, 0, 0});
    HGLOBAL gray = gray_dib();
    // 2 x 1 at 24 bits: 6 pixel bytes and 2 bytes of row padding.
    HGLOBAL colour = make_dib(2, 1, 24, {}, {1, 2, 3, 4, 5, 6, 0, 0});
    struct Case {
        const char* name;
        HGLOBAL dib;
        DWORD flags;
        std::uint16_t photometric, bits, samples;
        bool colour_map;
    } cases[] = {
        {"black first", black_first, 0, PHOTOMETRIC_MINISBLACK, 1, 1, false},
        {"white first", white_first, 0, PHOTOMETRIC_MINISWHITE, 1, 1, false},
        {"palette", gray, 0, PHOTOMETRIC_PALETTE, 8, 1, true},
        {"grayscale LZW", gray, 0x240, PHOTOMETRIC_MINISBLACK, 8, 1, true},
        {"RGB", colour, 0, PHOTOMETRIC_RGB, 8, 3, false},
        {"quiet RGB", colour, IP_QUIET, PHOTOMETRIC_MINISBLACK, 8, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.path("p.tif");
        ASSERT_EQ(ipDib2Tif(file.c_str(), c.flags, nullptr, c.dib), 0);
        tifftest::ReadBack r = tifftest::read_back(file);
        EXPECT_EQ(r.photometric, c.photometric);
        EXPECT_EQ(r.bits, c.bits);
        EXPECT_EQ(r.samples, c.samples);
        EXPECT_EQ(r.has_colour_map, c.colour_map);
        // The 0x240 case also checks that the compression is LZW.
        if (c.flags == 0x240) {
            EXPECT_EQ(r.compression, COMPRESSION_LZW);
        }
    }
    // Both bilevel tables come back as the same picture.
    for (HGLOBAL d : {black_first, white_first}) {
        const std::string file = dir.path("bw.tif");
        ASSERT_EQ(ipDib2Tif(file.c_str(), 0, nullptr, d), 0);
        Imported back(file);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(colours_of(back.view()), colours_of(DibView(d)));
    }
    for (HGLOBAL d : {black_first, white_first, gray, colour}) GlobalFree(d);
}

TEST_F(Tiff, RoundTripsOfEveryDepth) {
    std::vector<RGBQUAD> sixteen;
    for (unsigned i = 0; i < 16; ++i)
        sixteen.push_back({BYTE(i * 3), BYTE(255 - i), BYTE(i * 16), 0});
    // 5 x 2 at 4 bits packs 5 nibbles into 3 bytes, padded to 4 per row. 32-bit DIBs come back as
    // 24 bits with the same colours.
    struct Case {
        const char* name;
        HGLOBAL dib;
        unsigned bits_back;
    } cases[] = {
        {"4 bits", make_dib(5, 2, 4, sixteen, {0x01, 0x23, 0x40, 0, 0xFE, 0xDC, 0xB0, 0}), 4},
        {"8 bits", gray_dib(), 8},
        {"24 bits", make_dib(3, 2, 24, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0,
                                            9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}),
         24},
        {"32 bits", make_dib(2, 1, 32, {}, {10, 20, 30, 0, 40, 50, 60, 0}), 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.path("r.tif");
        // Each depth is written with flags 0, IP_OPTIONS and 0xC0, which the selector test shows
        // as none, the default choice and PackBits.
        for (DWORD flags : {DWORD{0}, IP_OPTIONS, DWORD{0xC0}}) {
            ASSERT_EQ(ipDib2Tif(file.c_str(), flags, nullptr, c.dib), 0);
            Imported back(file);
            ASSERT_TRUE(back.ok()) << back.code();
            EXPECT_EQ(back.view().header().biBitCount, c.bits_back);
            EXPECT_EQ(colours_of(back.view()), colours_of(DibView(c.dib)));
        }
        GlobalFree(c.dib);
    }
    // 16 bits (5-5-5): a blue and a red pixel.
    HGLOBAL sixteen_bits = make_dib(2, 1, 16, {}, {0x1F, 0x00, 0x00, 0x7C});
    const std::string file = dir.path("16.tif");
    ASSERT_EQ(ipDib2Tif(file.c_str(), 0, nullptr, sixteen_bits), 0);
    Imported back(file);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.view().rgb(0, 0) & 0xFFFF00, 0u);
    EXPECT_GE(back.view().rgb(0, 0) & 0xFF, 0xF8u);
    EXPECT_GE(back.view().rgb(1, 0), 0xF80000u);
    EXPECT_EQ(back.view().rgb(1, 0) & 0xFFFF, 0u);
    GlobalFree(sixteen_bits);
}

TEST_F(Tiff, WriterRefusalsAndCancelling) {
    HGLOBAL dib = gray_dib();
    EXPECT_EQ(ipDib2Tif(nullptr, 0, nullptr, dib), IPE_OPEN);
    EXPECT_EQ(ipDib2Tif(dir.path("no/such/folder.tif").c_str(), 0, nullptr, dib), IPE_OPEN);
    EXPECT_EQ(ipDib2Tif(dir.path("x.tif").c_str(), 0, nullptr, nullptr), IPE_MEMORY);
    // A cancelled export returns 0, leaves the old file and nothing beside it.
    const std::string file = dir.write("old.tif", {'o', 'l', 'd'});
    g_steps = 0;
    g_stop_after = 3;
    EXPECT_EQ(ipDib2Tif(file.c_str(), 0, counting_callback, dib), 0);
    EXPECT_EQ(read_file(file), (Bytes{'o', 'l', 'd'}));
    auto entries = std::filesystem::directory_iterator(dir.path(""));
    // Only old.tif remains: no temporary or partial file is left beside it.
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
    g_steps = 0;
    g_stop_after = 0;
    EXPECT_EQ(ipDib2Tif(file.c_str(), 0, counting_callback, dib), 0);
    // A write of the 6-row picture that is not cancelled calls back 6 times.
    EXPECT_EQ(g_steps, 6);
    EXPECT_TRUE(Imported(file).ok());
    GlobalFree(dib);
}

TEST_F(Tiff, ReachedThroughTheGeneralEntryPoints) {
    // The extension is matched regardless of case, and in both spellings.
    EXPECT_EQ(ipTypFromName("BILD.Tif", nullptr), IPT_TIF);
    EXPECT_EQ(ipTypFromName("scan.tiff", nullptr), IPT_TIF);
    HGLOBAL dib = gray_dib();
    std::string name = dir.path("g.tif");
    // A writable, zero-terminated copy of the name, because the general entry points take char*.
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back(0);
    EXPECT_EQ(ipExport(buffer.data(), 0, nullptr, IPT_TIF, nullptr, nullptr, dib, nullptr), 0);
    HGLOBAL back = nullptr;
    HMETAFILE mf = nullptr;
    // Reads back, as a DIB, the file just written through the general export; its colours must
    // equal the source's.
    EXPECT_EQ(ipImport(&back, &mf, buffer.data(), IP_DIB, nullptr, IPT_TIF, nullptr, nullptr), 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(colours_of(DibView(back)), colours_of(DibView(dib)));
    GlobalFree(back);
    GlobalFree(dib);
}

}  // namespace
