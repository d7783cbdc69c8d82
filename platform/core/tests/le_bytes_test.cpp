// Little-endian reads and writes, at pointers and bounded in spans.
#include "platform/le_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace platform;

// Signed loads reinterpret the same bytes: FE FF reads as 0xFFFE unsigned and -2 signed.
TEST(LeBytes, ReadsAtAPointer) {
    static constexpr std::uint8_t b[] = {0x34, 0x12, 0x78, 0x56, 0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(load_u16(b), 0x1234u);
    EXPECT_EQ(load_u32(b), 0x56781234u);
    EXPECT_EQ(load_u16(b + 4), 0xFFFEu);
    EXPECT_EQ(load_i16(b + 4), -2);
    EXPECT_EQ(load_u32(b + 4), 0xFFFFFFFEu);
    EXPECT_EQ(load_i32(b + 4), -2);
    // The pointer load must be usable in a constant expression.
    static_assert(load_u32(b) == 0x56781234u);
}

TEST(LeBytes, WritesAtAPointerAndAppends) {
    std::uint8_t b[8] = {};
    store_u16(b, 0xBEEF);
    store_u32(b + 2, 0x01020304);
    store_i16(b + 6, -2);
    // Each value lands lowest byte first: 0xBEEF as EF BE, and -2 as FE FF.
    EXPECT_EQ(std::vector<std::uint8_t>(b, b + 8),
              (std::vector<std::uint8_t>{0xEF, 0xBE, 4, 3, 2, 1, 0xFE, 0xFF}));
    store_i32(b, -1);
    EXPECT_EQ(load_u32(b), 0xFFFFFFFFu);

    std::vector<std::uint8_t> out;
    // Appends grow the vector by 2 and then 4 bytes, each little-endian.
    append_u16(out, 0x0300);
    append_u32(out, 0xAABBCCDD);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0x00, 0x03, 0xDD, 0xCC, 0xBB, 0xAA}));
}

// Span loads take the bytes that fit and zero the rest. For example, a 32-bit read at offset 2 of
// five bytes gets 03 04 05 and a zero high byte, giving 0x00050403.
TEST(LeBytes, SpanReadsPastTheEndReadZero) {
    const std::array<std::uint8_t, 5> b = {1, 2, 3, 4, 5};
    EXPECT_EQ(load_u16(b, 0), 0x0201u);
    EXPECT_EQ(load_u32(b, 1), 0x05040302u);
    EXPECT_EQ(load_u32(b, 2), 0x00050403u);  // one byte short
    EXPECT_EQ(load_u16(b, 4), 0x0005u);
    EXPECT_EQ(load_u16(b, 5), 0u);
    EXPECT_EQ(load_u32(b, 1000), 0u);
    // An offset of SIZE_MAX also reads zero instead of wrapping around to the start.
    EXPECT_EQ(load_u32(b, static_cast<std::size_t>(-1)), 0u);
    EXPECT_EQ(load_u16(b, static_cast<std::size_t>(-1)), 0u);
    EXPECT_EQ(load_u16(std::span<const std::uint8_t>{}, 0), 0u);
    const std::uint8_t neg[] = {0x00, 0x80, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80};
    // The sign comes from the top bit of the highest byte, so 00 80 is -32768.
    EXPECT_EQ(load_i16(neg, 0), -32768);
    EXPECT_EQ(load_i32(neg, 4), INT32_MIN);
    EXPECT_EQ(load_i16(neg, 7), 0x80);  // the missing high byte reads as zero
}

// A store that does not fit returns false and leaves every byte as it was, unlike a load, which
// returns a partial value.
TEST(LeBytes, SpanWritesThatDoNotFitWriteNothing) {
    std::array<std::uint8_t, 5> b = {};
    EXPECT_TRUE(store_u32(b, 1, 0x44332211));
    EXPECT_EQ(b, (std::array<std::uint8_t, 5>{0, 0x11, 0x22, 0x33, 0x44}));
    // Offset 2 plus 4 bytes needs 6 of the 5 bytes, so nothing is written, as the unchanged array
    // below confirms.
    EXPECT_FALSE(store_u32(b, 2, 0xFFFFFFFF));
    EXPECT_FALSE(store_u16(b, 4, 0xFFFF));
    EXPECT_FALSE(store_u16(b, static_cast<std::size_t>(-1), 0xFFFF));
    EXPECT_EQ(b, (std::array<std::uint8_t, 5>{0, 0x11, 0x22, 0x33, 0x44}));
    EXPECT_TRUE(store_i16(b, 3, -1));
    EXPECT_TRUE(store_i32(b, 0, 0x7FFFFFFF));
    // store_i16 at 3 writes FF FF into bytes 3 and 4. store_i32 at 0 then writes FF FF FF 7F over
    // bytes 0 to 3, leaving byte 4 at FF.
    EXPECT_EQ(b, (std::array<std::uint8_t, 5>{0xFF, 0xFF, 0xFF, 0x7F, 0xFF}));
}
