/*
 * Finds ZIP headers by their four-byte signatures and reads or writes little-endian fields at
 * offsets from them, so tests can alter one member's method, size or data. header_field and
 * data_offset both rely on nth, which counts signature matches from the start of the buffer.
 */
#include "archive_bytes.h"

#include <stdexcept>

namespace zipsup::test {
namespace {

std::size_t nth(const std::string& bytes, const std::string& signature, int index) {
    std::size_t at = bytes.find(signature);
    // Each later search starts 4 bytes past the last match, just past its signature. The same four
    // bytes inside member data would also be counted.
    for (int i = 0; i < index && at != std::string::npos; ++i) at = bytes.find(signature, at + 4);
    if (at == std::string::npos) throw std::runtime_error("header not found");
    return at;
}

std::uint16_t le16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

}  // namespace

HeaderField header_field(const std::string& archive, int index, std::size_t local_offset,
                         std::size_t central_offset) {
    return {nth(archive, std::string("PK\x03\x04", 4), index) + local_offset,
            nth(archive, std::string("PK\x01\x02", 4), index) + central_offset};
}

void put_le16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void put_le32(std::string& bytes, std::size_t at, std::uint32_t value) {
    put_le16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    put_le16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::size_t data_offset(const std::string& archive, int index) {
    const std::size_t local = nth(archive, std::string("PK\x03\x04", 4), index);
    // The local header has 30 fixed bytes, then the name (its length at offset 26) and the extra
    // field (its length at offset 28). For example, a 7-byte name with no extra field puts the
    // data at local + 37.
    return local + 30 + le16(archive, local + 26) + le16(archive, local + 28);
}

}  // namespace zipsup::test
