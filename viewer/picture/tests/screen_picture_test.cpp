// Packed DIBs turned into the screen's bitmap and palette.
#include <gtest/gtest.h>

#include <limits>

#include "dib_builder.h"
#include "screen_picture.h"

namespace {

// Passes exactly the built bytes as the block; an empty vector passes its data() with size 0.
std::optional<ScreenPicture> convert(const std::vector<std::uint8_t>& bytes) {
    return ScreenPictureFromDib(bytes.data(), bytes.size());
}

// Four distinct entries, so a pixel read back shows which table index its bits held.
const std::vector<QRgb> kFourColours = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                        qRgb(10, 20, 30)};

TEST(ScreenPicture, ColourTableBecomesThePalette) {
    std::vector<QRgb> table = kFourColours;
    table.resize(256, qRgb(1, 1, 1));
    // 8 bits per pixel with a 256-entry table. Pixel (x, y) holds index (x + y) % 4, so only the
    // first four entries colour pixels, yet the full table, filler included, must become the
    // palette.
    auto picture = convert(dib_bytes(5, 3, 8, table, [](int x, int y) { return (x + y) % 4; }));
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->palette.IsDefault());
    EXPECT_EQ(picture->palette.Colours(), QList<QRgb>(table.begin(), table.end()));
    ASSERT_EQ(picture->bitmap.size(), QSize(5, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(picture->bitmap.pixel(x, y), kFourColours[(x + y) % 4]) << x << "," << y;
}

TEST(ScreenPicture, AShortTableCountsAsStored) {
    // biClrUsed 3 of 16 possible: three entries, and the rows right after.
    const std::vector<QRgb> table(kFourColours.begin(), kFourColours.begin() + 3);
    // 4 bits per pixel, and the last argument stores only 3 table entries. Index x % 3 puts index
    // 2 at (2, 1), the third stored entry, which proves the rows were found right after the short
    // table.
    auto picture = convert(dib_bytes(
        4, 2, 4, table, [](int x, int) { return x % 3; }, 3));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->palette.Colours(), QList<QRgb>(table.begin(), table.end()));
    EXPECT_EQ(picture->bitmap.pixel(2, 1), table[2]);
}

TEST(ScreenPicture, TrueColourHasTheDefaultPalette) {
    // 24-bit pixels carry their colours directly, e.g. (2, 1) is qRgb(2 * 80, 1 * 90, 7) =
    // qRgb(160, 90, 7). There is no table for a palette to come from.
    auto picture =
        convert(dib_bytes(3, 2, 24, {}, [](int x, int y) { return qRgb(x * 80, y * 90, 7); }));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->palette.IsDefault());
    EXPECT_TRUE(picture->palette.Colours().isEmpty());
    EXPECT_EQ(picture->bitmap.pixel(2, 1), qRgb(160, 90, 7));
}

// Blocks that do not hold what their header says give nothing; none is
// read beyond its end (the sanitizer build checks that).
TEST(ScreenPicture, DamagedBlocksGiveNothing) {
    // An 8x8, 8-bit block with a full 256-entry table. Each damaged case changes this block, and
    // the last check confirms it converts undamaged, so every failure comes from the change alone.
    const std::vector<std::uint8_t> good =
        dib_bytes(8, 8, 8, std::vector<QRgb>(256, qRgb(9, 9, 9)), [](int, int) { return 1; });
    // Copies the block, rewrites its leading BITMAPINFOHEADER and returns the copy, leaving `good`
    // as it was for the next case. memcpy rather than a pointer cast keeps the access well defined
    // whatever the bytes' alignment.
    auto with_header = [&](auto change) {
        std::vector<std::uint8_t> bytes = good;
        BITMAPINFOHEADER h;
        std::memcpy(&h, bytes.data(), sizeof h);
        change(h);
        std::memcpy(bytes.data(), &h, sizeof h);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // 39 bytes is one short of the 40-byte header. 500 bytes ends inside the 40 + 256 * 4 = 1064
    // bytes of header and table. The largest DWORD colour count has a table size that does not fit
    // 32 bits.
    const Case cases[] = {
        {"empty", {}},
        {"shorter than a header", std::vector<std::uint8_t>(good.begin(), good.begin() + 39)},
        {"rows cut off", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"colour table cut off", std::vector<std::uint8_t>(good.begin(), good.begin() + 500)},
        {"header size beyond the block", with_header([](auto& h) { h.biSize = 100000; })},
        {"header size too small", with_header([](auto& h) { h.biSize = 12; })},
        {"colour count beyond the block", with_header([](auto& h) { h.biClrUsed = 1000; })},
        {"largest colour count",
         with_header([](auto& h) { h.biClrUsed = std::numeric_limits<DWORD>::max(); })},
        {"largest width",
         with_header([](auto& h) { h.biWidth = std::numeric_limits<LONG>::max(); })},
        {"negative width", with_header([](auto& h) { h.biWidth = -8; })},
        {"zero height", with_header([](auto& h) { h.biHeight = 0; })},
        {"unknown depth", with_header([](auto& h) { h.biBitCount = 7; })},
        {"depth above 32", with_header([](auto& h) { h.biBitCount = 200; })},
        {"compressed rows", with_header([](auto& h) { h.biCompression = 1; })},
    };
    for (const Case& c : cases) EXPECT_FALSE(convert(c.bytes)) << c.what;
    // A null pointer is refused even with a nonzero size. ScreenPictureFromPackedDib, which takes
    // no size, refuses null too.
    EXPECT_FALSE(ScreenPictureFromDib(nullptr, 100));
    EXPECT_FALSE(ScreenPictureFromPackedDib(nullptr));
    EXPECT_TRUE(convert(good)) << "the undamaged block";
}

TEST(ScreenPicture, TopDownRowsKeepTheirOrder) {
    std::vector<std::uint8_t> bytes = dib_bytes(
        2, 2, 24, {}, [](int, int y) { return y == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); });
    // The same rows read top-down: the first row stored is the top one.
    BITMAPINFOHEADER h;
    std::memcpy(&h, bytes.data(), sizeof h);
    // Stored bottom-up, row y = 1 (blue) came first in the bytes. A negative height makes that
    // first stored row the top, so blue reads at y = 0 and red at y = 1.
    h.biHeight = -2;
    std::memcpy(bytes.data(), &h, sizeof h);
    auto picture = convert(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->bitmap.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(picture->bitmap.pixel(0, 1), qRgb(255, 0, 0));
}

}  // namespace
