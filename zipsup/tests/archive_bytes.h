#pragma once
// Changes to the bytes of a ZIP archive that no tool makes: another
// method, size or data byte in a member's local and central headers.
#include <cstdint>
#include <string>

namespace zipsup::test {

// Offsets of a field in the local header and in the central directory
// header of the archive's `index`-th member (counted from 0).
struct HeaderField {
    std::size_t local;
    std::size_t central;
};

// Finds the fields; offsets of the field that follows the signature by
// `local_offset` / `central_offset` bytes.
HeaderField header_field(const std::string& archive, int index, std::size_t local_offset,
                         std::size_t central_offset);

void put_le16(std::string& bytes, std::size_t at, std::uint16_t value);
void put_le32(std::string& bytes, std::size_t at, std::uint32_t value);

// Common fields: compression method, uncompressed size.
inline HeaderField method_field(const std::string& a, int i) { return header_field(a, i, 8, 10); }
inline HeaderField size_field(const std::string& a, int i) { return header_field(a, i, 22, 24); }
// The first data byte of the member (just after its local header).
std::size_t data_offset(const std::string& archive, int index);

}  // namespace zipsup::test
