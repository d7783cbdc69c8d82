// JPEG import and export: quality steps, colour depths, resolution, cut and
// damaged files, refused sizes, cancellation and the replace-on-commit
// output.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/jpeg/jpeg_density.h"
#include "jpeg_builder.h"
#include "message_box_recorder.h"
#include "mirv32.h"
#include "test_files.h"

namespace {

using jpeg_test::Picture;

// Tables K.1 and K.2 of the JPEG standard, in natural order.
constexpr unsigned kLuminance[64] = {16,  11,  10,  16,  24, 40, 51,  61,  12,  12,  14,  19,  26,
                                     58,  60,  55,  14,  13, 16, 24,  40,  57,  69,  56,  14,  17,
                                     22,  29,  51,  87,  80, 62, 18,  22,  37,  56,  68,  109, 103,
                                     77,  24,  35,  55,  64, 81, 104, 113, 92,  49,  64,  78,  87,
                                     103, 121, 120, 101, 72, 92, 95,  98,  112, 100, 103, 99};
constexpr unsigned kChrominance[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// Where the k-th stored (zig-zag) entry lies in natural order.
constexpr int kZigZag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// A standard table scaled to a quality as the IJG scaling does it, without
// the baseline limit of 255, in stored order.
std::vector<unsigned> scaled(const unsigned (&base)[64], int quality) {
    // The quality must lie in 1..100, since 0 would divide by zero. Below 50 the percentage is
    // 5000/quality, rounded down, so quality 9 gives 555. From 50 up it is 200 - 2*quality, so the
    // default 75 gives 50.
    const unsigned scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    std::vector<unsigned> out;
    for (int k = 0; k < 64; ++k) {
        // Entry k of the stored table takes the natural-order value at kZigZag[k], and adding 50
        // rounds the percentage to nearest. For example, k = 2 reads natural index 8 (luminance
        // 12); at quality 75 that is (12*50 + 50)/100 = 6.
        unsigned v = (base[kZigZag[k]] * scale + 50) / 100;
        // Near quality 100 the scale falls to 0 and every entry would be 0, so 1 is the floor.
        // 32767 is the upper clamp.
        out.push_back(v < 1 ? 1 : v > 32767 ? 32767 : v);
    }
    return out;
}

// A 24-bit DIB of a smooth colour pattern.
HGLOBAL colour_dib(int width, int height, LONG ppm = 0) {
    // Each DIB row is padded to a multiple of four bytes. Width 24 gives 72, but width 5 gives 15
    // bytes rounded to 16.
    const std::size_t stride = (3 * width + 3) & ~3;
    std::vector<std::uint8_t> pixels(stride * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[y * stride + 3 * x];
            // A 24-bit DIB pixel is stored blue, green, red. Blue rises and red falls from left to
            // right, and green rises with the stored row index.
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = static_cast<std::uint8_t>(255 - x * 255 / width);
        }
    return make_dib(width, height, 24, {}, pixels, ppm);
}

// Pixel (x, y) from the top: a colour that changes slowly.
std::vector<std::uint8_t> smooth(int x, int y) {
    // The values stay within a byte for pictures up to 64 x 64. At (63, 63) they are 166, 74 and
    // 186, read by rgb_of as red, green and blue.
    return {static_cast<std::uint8_t>(40 + 2 * x), static_cast<std::uint8_t>(200 - 2 * y),
            static_cast<std::uint8_t>(60 + x + y)};
}

// This is the largest absolute difference over the red, green and blue bytes of two 0xRRGGBB
// values. The top byte is ignored.
int channel_difference(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                         static_cast<int>((b >> shift) & 255)));
    return worst;
}

// This packs a smooth() triple as 0xRRGGBB, the same layout that DibView::rgb is compared against.
std::uint32_t rgb_of(const std::vector<std::uint8_t>& s) {
    return (std::uint32_t{s[0]} << 16) | (s[1] << 8) | s[2];
}

using Imported = ImportedDib<ipJpg2Dib>;

class Jpeg : public ::testing::Test {
protected:
    // Both ends reset the setting to loud, so a test that turns it on cannot leak it into the next
    // test.
    void SetUp() override { quiet(false); }
    void TearDown() override { quiet(false); }

    // Sets the library's quiet setting as a general call does.
    void quiet(bool on) {
        HGLOBAL dib = nullptr;
        // missing.bmp is never written, so nothing is imported. The result of the call is dropped;
        // only the flags it carries matter.
        std::string missing = dir.path("missing.bmp");
        ipImportExt(&dib, nullptr, missing.data(), IP_DIB | (on ? IP_QUIET : 0), nullptr, IPT_BMP,
                    nullptr, nullptr, nullptr, 0);
    }

    IPRESULT read(const std::string& file, DWORD flags = 0) {
        // The result is either an error code or, when it is above IPE_LAST, the handle of the new
        // DIB, which the caller must free.
        return ipJpg2Dib(file.c_str(), flags | IP_NOWAIT, nullptr);
    }
    // The same import, holding the DIB it delivers.
    Imported import(const std::string& file, DWORD flags = 0) {
        return Imported(file, flags | IP_NOWAIT);
    }

    ScratchDir dir;
};

TEST_F(Jpeg, QualityStepsGiveTheScaledStandardTables) {
    struct Case {
        DWORD flags;
        int quality;
    } cases[] = {{0, 75}, {0x1000, 9}, {0x2000, 19}, {0x4000, 39}, {0x6000, 59}, {0x8000, 79}};
    HGLOBAL dib = colour_dib(24, 16);
    MessageBoxRecorder boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        std::string file = dir.path("q.jpg");
        ASSERT_EQ(ipDib2Jpg(file.c_str(), c.flags | IP_NOWAIT, nullptr, dib), 0);
        // Table 0 is expected to be luminance and table 1 chrominance, both compared in stored
        // zig-zag order.
        auto tables = jpeg_test::quantisation_tables(read_file(file));
        EXPECT_EQ(tables[0], scaled(kLuminance, c.quality));
        EXPECT_EQ(tables[1], scaled(kChrominance, c.quality));
    }
    GlobalFree(dib);
}

TEST_F(Jpeg, ColourFilesAreQuantisedUnlessFullColourIsAsked) {
    std::string file = dir.write("c.jpg", jpeg_test::build({32, 24}, smooth));
    struct Case {
        DWORD flags;
        unsigned bits;
        int tolerance;
    } cases[] = {{0, 8, 24}, {0x8000, 24, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        Imported im = import(file, c.flags);
        ASSERT_TRUE(im.ok());
        const DibView v = im.view();
        EXPECT_EQ(v.header().biBitCount, c.bits);
        EXPECT_EQ(v.header().biWidth, 32);
        EXPECT_EQ(v.header().biHeight, 24);
        // The size is a 40-byte header, 256 four-byte palette entries for 8 bits, then the padded
        // rows. For 8 bits that is 40 + 1024 + 32*24 = 1832; for 24 bits it is 40 + 96*24 = 2344.
        EXPECT_EQ(v.size(), 40 + (c.bits == 8 ? 1024u : 0u) + v.stride() * 24);
        int worst = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x)
                worst = std::max(worst, channel_difference(v.rgb(x, y), rgb_of(smooth(x, y))));
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST_F(Jpeg, GrayFilesGiveAGrayRamp) {
    Picture p{40, 8, JCS_GRAYSCALE, 1};
    std::string file =
        dir.write("g.jpg", jpeg_test::build(p, [](int x, int) {
                      return std::vector<std::uint8_t>{static_cast<std::uint8_t>(x * 6)};
                  }));
    // Gray input gives 8 bits with or without the full-colour bit.
    for (DWORD flags : {DWORD{0}, DWORD{0x8000}}) {
        Imported im = import(file, flags);
        ASSERT_TRUE(im.ok());
        const DibView v = im.view();
        EXPECT_EQ(v.header().biBitCount, 8u);
        // The palette must be the identity ramp, so each pixel byte is its own gray level.
        for (unsigned i = 0; i < 256; ++i) {
            const RGBQUAD& q = v.colour(i);
            ASSERT_TRUE(q.rgbRed == i && q.rgbGreen == i && q.rgbBlue == i) << i;
        }
        // Columns 0, 7, ..., 35 of row 3 are sampled against x*6, which peaks at 234 for x = 39.
        for (int x = 0; x < 40; x += 7) EXPECT_NEAR(v.row_from_top(3)[x], x * 6, 3) << x;
    }
}

TEST_F(Jpeg, CmykFilesBecomeFullColour) {
    Picture p{16, 16, JCS_CMYK, 4};
    // Inks inverted, as files with an Adobe marker hold them: full cyan ink
    // alone leaves green and blue.
    std::string file = dir.write("k.jpg", jpeg_test::build(p, [](int, int) {
                                     return std::vector<std::uint8_t>{0, 255, 255, 255};
                                 }));
    Imported im = import(file);
    ASSERT_TRUE(im.ok());
    const DibView v = im.view();
    // CMYK becomes 24 bits even without the full-colour bit.
    EXPECT_EQ(v.header().biBitCount, 24u);
    EXPECT_LE(channel_difference(v.rgb(5, 5), 0x00FFFF), 4);
}

TEST_F(Jpeg, ResolutionTravelsBothWays) {
    struct FileCase {
        std::uint16_t unit, density;
        LONG ppm;
    } read_cases[] = {{2, 28, 2800}, {1, 72, 2835}, {1, 300, 11811}, {0, 1, 0}, {0, 3, 0}};
    for (const FileCase& c : read_cases) {
        SCOPED_TRACE(c.density);
        Picture p{8, 8};
        p.density_unit = c.unit;
        p.x_density = p.y_density = c.density;
        // The file name is reused each pass, so each import reads the picture just built.
        Imported im = import(dir.write("d.jpg", jpeg_test::build(p, smooth)), 0x8000);
        ASSERT_TRUE(im.ok());
        EXPECT_EQ(im.view().header().biXPelsPerMeter, c.ppm);
        EXPECT_EQ(im.view().header().biYPelsPerMeter, c.ppm);
    }
    struct DibCase {
        LONG ppm;
        std::uint8_t unit;
        std::uint16_t density;
        // back is the resolution read from the written file. 2835 is stored as 28 per centimetre,
        // so it returns as 2800. 99 is below one per centimetre, so it is stored as an aspect of 1
        // with unit 0. 2000000000 is clamped to 65535 per centimetre, giving 6553500.
        LONG back;
    } write_cases[] = {{2835, 2, 28, 2800},
                       {11811, 2, 118, 11800},
                       {0, 0, 1, 0},
                       {99, 0, 1, 0},
                       {2000000000, 2, 65535, 6553500}};
    for (const DibCase& c : write_cases) {
        SCOPED_TRACE(c.ppm);
        mirv::jpeg::Density d = mirv::jpeg::density_of({c.ppm, c.ppm});
        EXPECT_EQ(d.unit, c.unit);
        EXPECT_EQ(d.x, c.density);
        EXPECT_EQ(d.y, c.density);
        HGLOBAL dib = colour_dib(8, 8, c.ppm);
        std::string file = dir.path("w.jpg");
        ASSERT_EQ(ipDib2Jpg(file.c_str(), IP_NOWAIT, nullptr, dib), 0);
        GlobalFree(dib);
        // Full colour is asked so the import keeps the header of the 24-bit picture.
        Imported back = import(file, 0x8000);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back.view().header().biXPelsPerMeter, c.back);
    }
}

TEST_F(Jpeg, EveryDibDepthIsWrittenInItsColours) {
    const RGBQUAD orange{0, 128, 255, 0}, navy{128, 0, 0, 0};
    // An RGBQUAD lists blue, green, red, so orange {0, 128, 255} is 0xFF8000 and navy {128, 0, 0}
    // is 0x000080.
    const std::uint32_t kOrange = 0xFF8000, kNavy = 0x000080;
    // 16 x 16 pictures whose left half is one colour and right half the other.
    struct Case {
        unsigned bits;
        std::vector<RGBQUAD> table;
        std::vector<std::uint8_t> row;  // one padded row, repeated
        std::uint32_t left, right;
    } cases[] = {
        {1, {orange, navy}, {0x00, 0xFF, 0, 0}, kOrange, kNavy},
        {4, {navy, navy, orange}, {0x22, 0x22, 0x22, 0x22, 0x00, 0x00, 0x00, 0x00}, kOrange, kNavy},
        {8, {navy, orange}, std::vector<std::uint8_t>(16, 0), kNavy, kNavy},
        {16, {}, {}, 0xFF0000, 0x0000FF},
        {24, {}, {}, 0xFF0000, 0x0000FF},
        {32, {}, {}, 0xFF0000, 0x0000FF},
    };
    // The reference is not const because rows for 16, 24 and 32 bits are built into c.row here.
    // The 1-bit row, for example, is 0x00 (eight pixels of index 0, orange), then 0xFF (index 1,
    // navy), then two padding bytes.
    for (Case& c : cases) {
        SCOPED_TRACE(c.bits);
        if (c.row.empty())
            for (int x = 0; x < 16; ++x) {
                const bool left = x < 8;
                if (c.bits == 16) {
                    // In the 5-5-5 layout 0x7C00 is full red and 0x001F full blue. Each value is
                    // stored low byte first, giving 32 bytes per row.
                    const std::uint16_t v = left ? 0x7C00 : 0x001F;
                    c.row.insert(c.row.end(),
                                 {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
                } else {
                    c.row.insert(c.row.end(),
                                 {std::uint8_t(left ? 0 : 255), 0, std::uint8_t(left ? 255 : 0)});
                    // 16 pixels of 3 or 4 bytes give 48- or 64-byte rows, already multiples of
                    // four, so no padding is needed.
                    if (c.bits == 32) c.row.push_back(0);
                }
            }
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < 16; ++y) pixels.insert(pixels.end(), c.row.begin(), c.row.end());
        HGLOBAL dib = make_dib(16, 16, c.bits, c.table, pixels);
        std::string file = dir.path("depth.jpg");
        ASSERT_EQ(ipDib2Jpg(file.c_str(), IP_NOWAIT | 0x8000, nullptr, dib), 0);
        GlobalFree(dib);
        Imported back = import(file, 0x8000);
        ASSERT_TRUE(back.ok());
        const DibView v = back.view();
        // Columns 2 and 13 sit well away from the colour change at column 8. JPEG blurs that
        // change, so the samples are taken clear of it.
        EXPECT_LE(channel_difference(v.rgb(2, 8), c.left), 16);
        EXPECT_LE(channel_difference(v.rgb(13, 8), c.right), 16);
    }
}

TEST_F(Jpeg, ACutFileWarnsOnceAndKeepsTheRowsDecoded) {
    Picture p{64, 64};
    // Quality 100 keeps the decoded top rows within 8 of the source.
    p.quality = 100;
    std::vector<std::uint8_t> whole = jpeg_test::build(p, smooth);
    // Cutting at half the bytes leaves the top of the picture coded and the bottom row missing.
    std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + whole.size() / 2);
    std::string file = dir.write("cut.jpg", cut);
    // A warning is shown exactly once when the setting is loud and not at all when it is quiet.
    // The import succeeds either way.
    for (bool quiet_on : {false, true}) {
        SCOPED_TRACE(quiet_on);
        quiet(quiet_on);
        MessageBoxRecorder boxes;
        Imported im = import(file, 0x8000);
        ASSERT_TRUE(im.ok());
        if (quiet_on) {
            EXPECT_TRUE(boxes.calls.empty());
        } else {
            ASSERT_EQ(boxes.calls.size(), 1u);
            EXPECT_EQ(boxes.calls[0].caption, "JPEG Message");
            EXPECT_EQ(boxes.calls[0].text, "Premature end of JPEG file");
        }
        const DibView v = im.view();
        // The full height is kept; rows that were never decoded remain in the DIB.
        EXPECT_EQ(v.header().biHeight, 64);
        // The top rows are there; the bottom row was never in the file.
        for (int x = 0; x < 64; x += 9)
            EXPECT_LE(channel_difference(v.rgb(x, 2), rgb_of(smooth(x, 2))), 8) << x;
        int bottom = 0;
        for (int x = 0; x < 64; ++x)
            bottom = std::max(bottom, channel_difference(v.rgb(x, 63), rgb_of(smooth(x, 63))));
        // At least one pixel of row 63 must miss its source colour by more than 8, which shows the
        // row was not decoded.
        EXPECT_GT(bottom, 8);
    }
}

TEST_F(Jpeg, DamagedFilesGiveACodeAndTheLibrarysMessage) {
    std::vector<std::uint8_t> good = jpeg_test::build({16, 16}, smooth);
    std::vector<std::uint8_t> bad_marker = good;
    // Clearing the second byte spoils the start-of-image marker.
    bad_marker[1] = 0x00;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        IPRESULT code;
        const char* message;
    } cases[] = {
        {"empty", {}, IPE_EOF, "Empty input file"},
        {"no JPEG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}, IPE_CONVERT, "Not a JPEG file"},
        {"bad first marker", bad_marker, IPE_CONVERT, "Not a JPEG file"},
        {"header only", {good.begin(), good.begin() + 20}, IPE_CONVERT, ""},
    };
    // The header-only case expects an empty message, and rfind of "" at 0 always gives 0. So for
    // that case only the presence of a box is checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = dir.write("bad.jpg", c.bytes);
        for (bool quiet_on : {false, true}) {
            quiet(quiet_on);
            MessageBoxRecorder boxes;
            EXPECT_EQ(read(file), c.code);
            // Errors are shown even under the quiet setting.
            ASSERT_FALSE(boxes.calls.empty());
            EXPECT_EQ(boxes.calls.back().caption, "JPEG Message");
            EXPECT_EQ(boxes.calls.back().text.rfind(c.message, 0), 0u) << boxes.calls.back().text;
        }
    }
    MessageBoxRecorder boxes;
    // A file that cannot be opened gives IPE_OPEN without any box.
    EXPECT_EQ(read(dir.path("none.jpg")), IPE_OPEN);
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(Jpeg, SizesBeyondWhatTheFileCanHoldAreRefused) {
    struct Case {
        std::uint16_t width, height;
        IPRESULT code;
    } cases[] = {{60000, 60000, IPE_EOF}, {65500, 2, 0}, {1, 65500, 0}};
    Picture p{8, 8, JCS_GRAYSCALE, 1};
    std::vector<std::uint8_t> small =
        jpeg_test::build(p, [](int, int) { return std::vector<std::uint8_t>{128}; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        std::vector<std::uint8_t> bytes = small;
        // The frame header's height and width follow its marker, length and
        // precision.
        for (std::size_t i = 0; i + 9 < bytes.size(); ++i)
            if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
                // Only the first baseline frame header (FF C0) is changed. After the two length
                // bytes and one precision byte come the height and width, each big-endian. The
                // loop bound keeps i + 8 inside the file.
                bytes[i + 5] = c.height >> 8;
                bytes[i + 6] = c.height & 255;
                bytes[i + 7] = c.width >> 8;
                bytes[i + 8] = c.width & 255;
                break;
            }
        MessageBoxRecorder boxes;
        IPRESULT r = read(dir.write("big.jpg", bytes));
        if (c.code) {
            EXPECT_EQ(r, c.code);
        } else {
            // Success is a DIB handle above IPE_LAST, which the test frees.
            ASSERT_GT(r, IPE_LAST);
            EXPECT_EQ(DibView(reinterpret_cast<HGLOBAL>(r)).header().biWidth, c.width);
            GlobalFree(reinterpret_cast<HGLOBAL>(r));
        }
    }
}

// Returning 0 is taken as a request to stop, as the IPE_CANCELLED result below shows.
int stop_now() { return 0; }

TEST_F(Jpeg, CancellingStopsImportWithCodeAndExportWithoutAFile) {
    std::string file = dir.write("c.jpg", jpeg_test::build({32, 32}, smooth));
    EXPECT_EQ(ipJpg2Dib(file.c_str(), 0, stop_now), IPE_CANCELLED);

    HGLOBAL dib = colour_dib(32, 32);
    std::string fresh = dir.path("fresh.jpg");
    // A cancelled export still returns 0, but it leaves no file behind.
    EXPECT_EQ(ipDib2Jpg(fresh.c_str(), 0, stop_now, dib), 0);
    EXPECT_FALSE(std::filesystem::exists(fresh));
    // An existing file is left unchanged by a cancelled export.
    std::string old = dir.write("old.jpg", {'o', 'l', 'd'});
    EXPECT_EQ(ipDib2Jpg(old.c_str(), 0, stop_now, dib), 0);
    EXPECT_EQ(read_file(old), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    // Only c.jpg and old.jpg may remain, so no temporary output is left in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("")),
                            std::filesystem::directory_iterator()),
              2);
    GlobalFree(dib);
}

TEST_F(Jpeg, AFullDiskIsTheLibrarysWriteError) {
    // Writes to /dev/full fail for lack of space.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    HGLOBAL dib = colour_dib(64, 64);
    MessageBoxRecorder boxes;
    // The failure gives IPE_WRITE and exactly one box with the library's message.
    EXPECT_EQ(ipDib2Jpg("/dev/full", IP_NOWAIT, nullptr, dib), IPE_WRITE);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Output file write error --- out of disk space?");
    GlobalFree(dib);
}

TEST_F(Jpeg, DibsTheWriterCannotCodeAreRefused) {
    // A 2-bit DIB has no path into the writer.
    HGLOBAL two_bits =
        make_dib(4, 4, 2, {{0, 0, 0, 0}, {255, 255, 255, 0}}, std::vector<std::uint8_t>(16));
    std::string file = dir.path("x.jpg");
    EXPECT_EQ(ipDib2Jpg(file.c_str(), IP_NOWAIT, nullptr, two_bits), IPE_CONVERT);
    // A null DIB is refused with the same code. Neither refusal creates the file.
    EXPECT_EQ(ipDib2Jpg(file.c_str(), IP_NOWAIT, nullptr, nullptr), IPE_CONVERT);
    EXPECT_FALSE(std::filesystem::exists(file));
    GlobalFree(two_bits);
}

}  // namespace
