// The BMP reader and writer.
#include <gtest/gtest.h>

#include "mirv32.h"
#include "test_files.h"

namespace {

// Each call overwrites t.bmp in the scratch directory. The result is either an error code or a DIB
// handle.
IPRESULT read(const ScratchDir& dir, const std::vector<std::uint8_t>& bytes) {
    return ipBmp2Dib(dir.write("t.bmp", bytes).c_str(), 0, nullptr);
}

HGLOBAL read_dib(const ScratchDir& dir, const std::vector<std::uint8_t>& bytes) {
    IPRESULT r = read(dir, bytes);
    // Results above IPE_LAST are handles. Here a failure marks the test but still returns null, so
    // the caller's ASSERT_TRUE stops it.
    EXPECT_GT(r, IPE_LAST);
    return r > IPE_LAST ? reinterpret_cast<HGLOBAL>(r) : nullptr;
}

std::vector<std::uint8_t> grey_table(unsigned n, unsigned entry_bytes) {
    std::vector<std::uint8_t> t;
    for (unsigned i = 0; i < n; ++i) {
        // A ramp where blue and green are v and red is 255 - v; for n 16, entry 1 has v 17. n must
        // be at least 2, since it is divided by n - 1.
        std::uint8_t v = static_cast<std::uint8_t>(i * 255 / (n - 1));
        t.push_back(v);
        t.push_back(v);
        t.push_back(static_cast<std::uint8_t>(255 - v));
        // Four-byte entries suit 40-byte and longer headers, three-byte entries the 12-byte OS/2
        // header.
        if (entry_bytes == 4) t.push_back(0);
    }
    return t;
}

TEST(BmpReader, RefusedFilesTable) {
    ScratchDir dir;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    auto with = [](auto change) {
        BmpBuilder b;
        b.width = 2;
        b.height = 2;
        // 24-bit rows of two pixels take 6 bytes padded to 8, so two rows take 16.
        b.pixels.assign(16, 0);
        change(b);
        return b.build();
    };
    std::vector<std::uint8_t> complete = with([](BmpBuilder&) {});
    std::vector<Case> cases = {
        {"empty", {}},
        {"shorter than a file header", {'B', 'M', 1, 2}},
        {"header cut short", std::vector<std::uint8_t>(complete.begin(), complete.begin() + 30)},
        {"100-byte header", with([](BmpBuilder& b) { b.header_size = 100; })},
        {"52-byte header cut short",
         [&] {
             std::vector<std::uint8_t> v = with([](BmpBuilder& b) { b.header_size = 52; });
             // A 14-byte file header plus 48 bytes ends inside the 52-byte header.
             v.resize(14 + 48);
             return v;
         }()},
        {"64-byte header", with([](BmpBuilder& b) { b.header_size = 64; })},
        {"zero width", with([](BmpBuilder& b) { b.width = 0; })},
        {"negative width", with([](BmpBuilder& b) { b.width = -4; })},
        {"zero height", with([](BmpBuilder& b) { b.height = 0; })},
        {"bit count 3", with([](BmpBuilder& b) { b.bits = 3; })},
        {"RLE8 on 4 bits", with([](BmpBuilder& b) {
             b.bits = 4;
             b.compression = 1;
         })},
        {"RLE4 on 8 bits", with([](BmpBuilder& b) {
             b.bits = 8;
             b.compression = 2;
         })},
        {"bitfields on 24 bits", with([](BmpBuilder& b) { b.compression = 3; })},
        {"JPEG inside", with([](BmpBuilder& b) { b.compression = 4; })},
        {"top-down RLE", with([](BmpBuilder& b) {
             b.bits = 8;
             b.compression = 1;
             b.height = -2;
         })},
        {"pixel area above 1 GiB", with([](BmpBuilder& b) {
             b.width = 20000;
             b.height = 20000;
         })},
        {"pixel area absurd for the file", with([](BmpBuilder& b) {
             b.width = 6000;
             b.height = 6000;
         })},
        {"text file",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!'}},
    };
    // Every refused input must give IPE_NOBMP, not some other code.
    for (const Case& c : cases) EXPECT_EQ(read(dir, c.bytes), IPE_NOBMP) << c.name;
    EXPECT_EQ(ipBmp2Dib(dir.path("missing.bmp").c_str(), 0, nullptr), IPE_NOBMP);
    // path("") names the scratch directory itself.
    EXPECT_EQ(ipBmp2Dib(dir.path("").c_str(), 0, nullptr), IPE_NOBMP);  // a directory
}

TEST(BmpReader, BareDibReadsLikeAFileWithHeader) {
    ScratchDir dir;
    BmpBuilder b;
    b.width = 3;
    b.height = 2;
    // Three 24-bit pixels take 9 bytes, padded to 12 per row.
    b.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0};
    HGLOBAL with = read_dib(dir, b.build());
    // Without the 14-byte file header the file starts directly at the info header.
    b.file_header = false;
    HGLOBAL bare = read_dib(dir, b.build());
    ASSERT_TRUE(with && bare);
    ASSERT_EQ(GlobalSize(with), GlobalSize(bare));
    EXPECT_EQ(std::memcmp(GlobalLock(with), GlobalLock(bare), GlobalSize(with)), 0);
    EXPECT_EQ(DibView(bare).rgb(0, 1), 0x030201u);  // bottom row first, stored blue, green, red
    GlobalFree(with);
    GlobalFree(bare);
}

TEST(BmpReader, Os2HeaderBecomesAFullHeaderWithWidenedColours) {
    ScratchDir dir;
    BmpBuilder b;
    b.header_size = 12;
    b.width = 2;
    b.height = 1;
    b.bits = 8;
    // Three-byte entries, as the 12-byte header uses.
    b.table = grey_table(256, 3);
    b.pixels = {0, 255, 0, 0};
    HGLOBAL dib = read_dib(dir, b.build());
    ASSERT_TRUE(dib);
    DibView v(dib);
    EXPECT_EQ(v.header().biSize, 40u);
    EXPECT_EQ(v.header().biClrUsed, 256u);
    EXPECT_EQ(v.header().biClrImportant, 256u);
    EXPECT_EQ(v.header().biCompression, 0u);
    // The 40-byte header, 256 four-byte entries, and one row of two 8-bit pixels padded to 4
    // bytes.
    EXPECT_EQ(v.size(), 40u + 256 * 4 + 4);
    for (unsigned i : {0u, 1u, 128u, 255u}) {
        EXPECT_EQ(v.colour(i).rgbReserved, 0) << i;
        // With n 256, entry i has v = i, so blue is i and red is 255 - i.
        EXPECT_EQ(v.colour(i).rgbBlue, static_cast<std::uint8_t>(i * 255 / 255)) << i;
        EXPECT_EQ(v.colour(i).rgbRed, static_cast<std::uint8_t>(255 - i)) << i;
    }
    // The second pixel has index 255: blue and green 255, red 0.
    EXPECT_EQ(v.rgb(1, 0), 0x00FFFFu);
    GlobalFree(dib);
}

TEST(BmpReader, Os2OneBitFileSmallerThanAFullHeader) {
    ScratchDir dir;
    BmpBuilder b;
    b.header_size = 12;
    b.bits = 1;
    b.table = {0, 0, 0, 255, 255, 255};
    // The high bit gives the first pixel index 1, the white entry.
    b.pixels = {0x80, 0, 0, 0};
    std::vector<std::uint8_t> bytes = b.build();
    // 14 + 12 + 6 + 4 = 36 bytes, below the 54 bytes a file with a 40-byte header needs.
    ASSERT_LT(bytes.size(), 14u + 40);
    HGLOBAL dib = read_dib(dir, bytes);
    ASSERT_TRUE(dib);
    EXPECT_EQ(DibView(dib).rgb(0, 0), 0xFFFFFFu);
    GlobalFree(dib);
}

struct RleCase {
    const char* name;
    unsigned bits;
    int width, height;
    std::vector<std::uint8_t> data;
    std::vector<std::vector<int>> rows_from_bottom;  // pixel indexes
};

std::vector<int> indexes_of_row(const DibView& v, int row_from_bottom) {
    std::vector<int> out;
    // DIB rows are stored bottom-up, one stride apart.
    const std::uint8_t* r = v.pixels() + row_from_bottom * v.stride();
    for (int x = 0; x < v.header().biWidth; ++x)
        out.push_back(v.header().biBitCount == 8 ? r[x] : (r[x / 2] >> (x % 2 ? 0 : 4)) & 15);
    return out;
}

TEST(BmpReader, RunLengthExpansionTable) {
    // The first case traced: 2,5 is two 5s, 2,6 two 6s, 0,0 ends the line, 4,7 is four 7s on the
    // next row, and 0,1 ends the bitmap. In the delta case, 0,2,3,1 moves 3 right and 1 up, so the
    // 8 lands at x 4 of row 1 and the skipped pixels stay 0.
    std::vector<RleCase> cases = {
        {"RLE8 runs and end of line",
         8,
         4,
         2,
         {2, 5, 2, 6, 0, 0, 4, 7, 0, 1},
         {{5, 5, 6, 6}, {7, 7, 7, 7}}},
        {"RLE8 delta leaves skipped pixels at 0",
         8,
         5,
         2,
         {1, 9, 0, 2, 3, 1, 1, 8, 0, 1},
         {{9, 0, 0, 0, 0}, {0, 0, 0, 0, 8}}},
        {"RLE8 literal padded to a word", 8, 4, 1, {0, 3, 1, 2, 3, 0, 1, 4, 0, 1}, {{1, 2, 3, 4}}},
        {"RLE8 run past the row end writes nothing outside",
         8,
         2,
         2,
         {5, 3, 0, 1},
         {{3, 3}, {0, 0}}},
        {"RLE8 delta out of the picture", 8, 2, 2, {0, 2, 255, 255, 1, 1, 0, 1}, {{0, 0}, {0, 0}}},
        {"RLE8 data ends without end mark", 8, 3, 1, {2, 4}, {{4, 4, 0}}},
        {"RLE8 literal cut by the end of data", 8, 4, 1, {0, 4, 1, 2}, {{1, 2, 0, 0}}},
        {"RLE4 runs alternate nibbles", 4, 5, 1, {5, 0x12, 0, 1}, {{1, 2, 1, 2, 1}}},
        {"RLE4 literal of nibbles", 4, 4, 1, {0, 3, 0x34, 0x50, 0, 1}, {{3, 4, 5, 0}}},
        {"RLE4 second line after end of line",
         4,
         2,
         2,
         {1, 0xA0, 0, 0, 2, 0xBC},
         {{10, 0}, {11, 12}}},
    };
    ScratchDir dir;
    for (const RleCase& c : cases) {
        SCOPED_TRACE(c.name);
        BmpBuilder b;
        b.bits = c.bits;
        b.width = c.width;
        b.height = c.height;
        // Compression 1 is RLE8 and 2 is RLE4.
        b.compression = c.bits == 8 ? 1 : 2;
        b.table = grey_table(c.bits == 8 ? 256 : 16, 4);
        b.pixels = c.data;
        // Run-length data has no size implied by width and height, so the header gives its byte
        // count.
        b.size_image = static_cast<std::uint32_t>(c.data.size());
        HGLOBAL dib = read_dib(dir, b.build());
        ASSERT_TRUE(dib);
        DibView v(dib);
        EXPECT_EQ(v.header().biCompression, 0u);
        // After expansion the block is uncompressed, its image size being the stride times the
        // height.
        EXPECT_EQ(v.header().biSizeImage, v.stride() * c.height);
        EXPECT_EQ(v.size(), 40 + 4 * v.colours() + v.stride() * c.height);
        for (int r = 0; r < c.height; ++r)
            EXPECT_EQ(indexes_of_row(v, r), c.rows_from_bottom[r]) << "row " << r;
        GlobalFree(dib);
    }
}

TEST(BmpReader, ShortPixelDataIsZeroFilled) {
    ScratchDir dir;
    BmpBuilder b;
    b.width = 2;
    b.height = 2;
    // Two rows of 8 bytes are due, but only 3 bytes are given.
    b.pixels = {10, 20, 30};  // 16 bytes are due
    HGLOBAL dib = read_dib(dir, b.build());
    ASSERT_TRUE(dib);
    DibView v(dib);
    EXPECT_EQ(v.header().biSizeImage, 16u);
    // The first three stored bytes 10, 20 and 30 are blue, green and red of the bottom row's first
    // pixel.
    EXPECT_EQ(v.rgb(0, 1), 0x1E140Au);
    EXPECT_EQ(v.rgb(1, 1), 0u);
    EXPECT_EQ(v.rgb(0, 0), 0u);
    GlobalFree(dib);
}

TEST(BmpReader, TopDownRowsAreTurnedBottomUp) {
    ScratchDir dir;
    BmpBuilder b;
    b.width = 1;
    b.height = -2;
    // With a negative height the first stored row is the top. The bytes 0, 0, 255 are blue, green
    // and red, which makes it red, and each row is padded to 4 bytes.
    b.pixels = {0, 0, 255, 0, 255, 0, 0, 0};  // top red, bottom blue
    HGLOBAL dib = read_dib(dir, b.build());
    ASSERT_TRUE(dib);
    DibView v(dib);
    // The height becomes positive, meaning bottom-up storage.
    EXPECT_EQ(v.header().biHeight, 2);
    EXPECT_EQ(v.rgb(0, 0), 0xFF0000u);
    EXPECT_EQ(v.rgb(0, 1), 0x0000FFu);
    GlobalFree(dib);
}

TEST(BmpReader, SixteenAndThirtyTwoBitsBecomeTwentyFourBitPixels) {
    struct Case {
        const char* name;
        unsigned bits;
        std::uint32_t compression;
        std::vector<std::uint8_t> masks;
        std::vector<std::uint8_t> pixel;  // one pixel, padded row
        std::uint32_t rgb;
    };
    // Three little-endian 32-bit masks, red then green then blue, which stand where the colour
    // table would.
    auto m = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        std::vector<std::uint8_t> out;
        put32(out, r);
        put32(out, g);
        put32(out, b);
        return out;
    };
    // In the 5-5-5 grey case 0x4210 holds 16 in each five-bit field, and each comes out as 0x84.
    std::vector<Case> cases = {
        {"16 bits 5-6-5 bitfields", 16, 3, m(0xF800, 0x07E0, 0x001F), {0x00, 0xF8, 0, 0}, 0xFF0000},
        {"16 bits 5-6-5 green", 16, 3, m(0xF800, 0x07E0, 0x001F), {0xE0, 0x07, 0, 0}, 0x00FF00},
        {"16 bits 5-5-5 default", 16, 0, {}, {0x1F, 0x00, 0, 0}, 0x0000FF},
        {"16 bits 5-5-5 grey", 16, 0, {}, {0x10, 0x42, 0, 0}, 0x848484},
        {"32 bits default", 32, 0, {}, {0x11, 0x22, 0x33, 0x44}, 0x332211},
        {"32 bits bitfields swapped",
         32,
         3,
         m(0x000000FF, 0x0000FF00, 0x00FF0000),
         {0x11, 0x22, 0x33, 0},
         0x112233},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BmpBuilder b;
        b.bits = c.bits;
        b.compression = c.compression;
        b.table = c.masks;
        b.pixels = c.pixel;
        HGLOBAL dib = read_dib(dir, b.build());
        ASSERT_TRUE(dib);
        DibView v(dib);
        // Whatever the input depth, the result is 24 bits uncompressed.
        EXPECT_EQ(v.header().biBitCount, 24);
        EXPECT_EQ(v.header().biCompression, 0u);
        EXPECT_EQ(v.rgb(0, 0), c.rgb);
        GlobalFree(dib);
    }
}

// Headers of 52, 56, 108 and 124 bytes: the masks at offset 40 of the
// header, the colour table behind the whole header, rows either way up.
TEST(BmpReader, LongerHeadersReadIntoTheFortyByteHeader) {
    auto masks = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        std::vector<std::uint8_t> out;
        put32(out, r);
        put32(out, g);
        put32(out, b);
        // The alpha mask is kept only where the header has room: the 52-byte header holds just the
        // first 12 bytes.
        put32(out, 0xFF000000u);  // alpha, where the header has room
        return out;
    };
    ScratchDir dir;
    for (std::uint32_t size : {52u, 56u, 108u, 124u}) {
        SCOPED_TRACE(size);
        {  // 16 bits 5-6-5, top-down: the top row is read first
            BmpBuilder b;
            b.header_size = size;
            b.bits = 16;
            b.compression = 3;
            b.height = -2;
            b.pixels = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0};  // red above green
            std::vector<std::uint8_t> bytes = b.build();
            std::vector<std::uint8_t> m = masks(0xF800, 0x07E0, 0x001F);
            // The masks overwrite the header from offset 40, after the 14-byte file header, with
            // size - 40 bytes at most.
            std::copy_n(m.begin(), std::min<std::size_t>(size - 40, m.size()),
                        bytes.begin() + 14 + 40);
            HGLOBAL dib = read_dib(dir, bytes);
            ASSERT_TRUE(dib);
            DibView v(dib);
            EXPECT_EQ(v.header().biSize, 40u);
            EXPECT_EQ(v.header().biHeight, 2);
            EXPECT_EQ(v.header().biBitCount, 24);
            EXPECT_EQ(v.header().biCompression, 0u);
            EXPECT_EQ(v.rgb(0, 0), 0xFF0000u);  // top row
            EXPECT_EQ(v.rgb(0, 1), 0x00FF00u);
            GlobalFree(dib);
        }
        {  // 8 bits: the colour table follows the whole header
            BmpBuilder b;
            b.header_size = size;
            b.bits = 8;
            b.colours_used = 2;
            b.table = {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0};
            b.pixels = {1, 0, 0, 0};
            HGLOBAL dib = read_dib(dir, b.build());
            ASSERT_TRUE(dib);
            DibView v(dib);
            EXPECT_EQ(v.header().biSize, 40u);
            EXPECT_EQ(v.header().biClrUsed, 2u);
            // Index 1 takes the second entry, stored as 0x40, 0x50, 0x60 in blue, green, red
            // order.
            EXPECT_EQ(v.rgb(0, 0), 0x605040u);
            GlobalFree(dib);
        }
    }
}

TEST(BmpReader, UsedColourCountSizesTheTable) {
    ScratchDir dir;
    BmpBuilder b;
    b.bits = 8;
    b.width = 2;
    b.colours_used = 2;
    b.table = {0, 0, 0, 0, 0, 0, 255, 0};
    b.pixels = {1, 0, 0, 0};
    HGLOBAL dib = read_dib(dir, b.build());
    ASSERT_TRUE(dib);
    DibView v(dib);
    EXPECT_EQ(v.colours(), 2u);
    // The 40-byte header, 2 entries of 4 bytes, and one row of two 8-bit pixels padded to 4.
    EXPECT_EQ(v.size(), 40u + 8 + 4);
    // Index 1 is blue 0, green 0, red 255.
    EXPECT_EQ(v.rgb(0, 0), 0xFF0000u);
    GlobalFree(dib);
}

TEST(BmpWriter, FileHeaderThenTheBlockUnchanged) {
    ScratchDir dir;
    BmpBuilder b;
    b.bits = 4;
    b.width = 3;
    b.height = 2;
    b.table = grey_table(16, 4);
    // Three 4-bit pixels per row take 2 bytes padded to 4: indexes 1, 2, 3 and 4, 5, 6.
    b.pixels = {0x12, 0x30, 0, 0, 0x45, 0x60, 0, 0};
    HGLOBAL dib = read_dib(dir, b.build());
    ASSERT_TRUE(dib);
    std::string out = dir.path("out.bmp");
    ASSERT_EQ(ipDib2Bmp(out.c_str(), 0, nullptr, dib), 0);
    std::vector<std::uint8_t> bytes = read_file(out);
    // The file is the 14-byte header followed by the block unchanged.
    ASSERT_EQ(bytes.size(), 14 + GlobalSize(dib));
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(platform::load_u32(bytes, 2), bytes.size());
    // The pixel offset is 14 + 40 plus 16 entries of 4 bytes.
    EXPECT_EQ(platform::load_u32(bytes, 10), 14u + 40 + 64);
    EXPECT_EQ(std::memcmp(bytes.data() + 14, GlobalLock(dib), GlobalSize(dib)), 0);
    GlobalUnlock(dib);
    // Read back: the same block.
    HGLOBAL again = mirv_test_dib(out);
    ASSERT_TRUE(again);
    EXPECT_EQ(GlobalSize(again), GlobalSize(dib));
    EXPECT_EQ(std::memcmp(GlobalLock(again), GlobalLock(dib), GlobalSize(dib)), 0);
    GlobalFree(again);
    GlobalFree(dib);
}

TEST(BmpWriter, FailuresGiveTheWriteCode) {
    ScratchDir dir;
    EXPECT_EQ(ipDib2Bmp(dir.path("x.bmp").c_str(), 0, nullptr, nullptr), IPE_WRITE);
    // A 10-byte block is too small for any header.
    HGLOBAL tiny = GlobalAlloc(GHND, 10);
    EXPECT_EQ(ipDib2Bmp(dir.path("x.bmp").c_str(), 0, nullptr, tiny), IPE_WRITE);
    GlobalFree(tiny);
    BmpBuilder b;
    b.pixels = {0, 0, 0, 0};
    HGLOBAL dib = read_dib(dir, b.build());
    EXPECT_EQ(ipDib2Bmp(dir.path("no/such/dir.bmp").c_str(), 0, nullptr, dib), IPE_WRITE);
    // /dev/full fails every write, so a write failing midway also gives IPE_WRITE.
    EXPECT_EQ(ipDib2Bmp("/dev/full", 0, nullptr, dib), IPE_WRITE);
    GlobalFree(dib);
}

}  // namespace
