/*
 * Checks crc16 against known values, and checks that feeding the incremental Crc16 in pieces gives
 * the same value as one pass over the whole input.
 */
#include "lha/crc16.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

std::span<const std::uint8_t> bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(LhaCrc16, KnownValues) {
    EXPECT_EQ(lha::crc16(bytes("")), 0x0000);
    EXPECT_EQ(lha::crc16(bytes("123456789")), 0xBB3D);
    // "inner file\n" as the fixtures' listing by lhasa shows it.
    EXPECT_EQ(lha::crc16(bytes("inner file\n")), 0x1ABB);
}

TEST(LhaCrc16, PiecewiseEqualsWhole) {
    lha::Crc16 crc;
    crc.add(bytes("1234"));
    // Mixes the single-byte add with span adds, so both overloads must share one running value.
    crc.add(static_cast<std::uint8_t>('5'));
    crc.add(bytes("6789"));
    EXPECT_EQ(crc.value(), 0xBB3D);
}

}  // namespace
