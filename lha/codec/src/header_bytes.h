/*
 * Reads and writes the little-endian 16- and 32-bit fields of archive headers, on byte pointers
 * and vectors.
 */
#pragma once
// Little-endian fields of headers.
#include <cstdint>
#include <vector>

namespace lha {

inline std::uint16_t le16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}
inline std::uint32_t le32(const std::uint8_t* at) {
    // Each byte is widened to 32 bits before shifting, so the shift by 24 works in unsigned
    // arithmetic.
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}
inline void put16(std::vector<std::uint8_t>& bytes, unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}
// set16 overwrites two bytes already present, so a field can be filled in after later bytes have
// been appended; at + 1 must lie within the vector.
inline void set16(std::vector<std::uint8_t>& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace lha
