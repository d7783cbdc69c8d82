/*
 * Computes the CRC-16 of member data, one byte per lookup, in a 256-entry table built at compile
 * time from the reflected polynomial 0xA001. crc16() runs a fresh Crc16 over a whole span.
 */
#include "lha/crc16.h"

#include <array>

namespace lha {
namespace {

constexpr std::array<std::uint16_t, 256> make_table() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xA001u : value >> 1;
        table[i] = static_cast<std::uint16_t>(value);
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> kTable = make_table();

}  // namespace

void Crc16::add(std::uint8_t byte) {
    // The low byte of value xor input picks the entry, and the value's high byte shifts down to be
    // xored into it.
    value_ = static_cast<std::uint16_t>(kTable[(value_ ^ byte) & 0xFF] ^ (value_ >> 8));
}

void Crc16::add(std::span<const std::uint8_t> bytes) {
    std::uint16_t value = value_;
    for (std::uint8_t byte : bytes)
        value = static_cast<std::uint16_t>(kTable[(value ^ byte) & 0xFF] ^ (value >> 8));
    value_ = value;
}

std::uint16_t crc16(std::span<const std::uint8_t> bytes) {
    Crc16 crc;
    crc.add(bytes);
    return crc.value();
}

}  // namespace lha
