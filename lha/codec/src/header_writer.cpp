/*
 * Builds the bytes of one member header from a MemberHeader, in the layout the reader parses;
 * write_header picks the layout by level and returns an empty vector when a field cannot be
 * represented. Both layouts start with put_common and fill in their size bytes last, once the
 * length is known. Levels 0 and 1 store the path with backslashes and finish with an 8-bit sum.
 * Level 2 chains extensions, patching each size as the next one is appended, and finishes with a
 * CRC-16 over the whole header.
 */
#include <string>

#include "header_bytes.h"
#include "lha/crc16.h"
#include "lha/header.h"

namespace lha {
namespace {

constexpr std::uint64_t kMaxSize = 0xFFFFFFFFu;

// The start shared by every level: method, sizes, time stamp, attribute
// and level, after two bytes that the level fills.
void put_common(std::vector<std::uint8_t>& bytes, const MemberHeader& header,
                std::uint64_t packed_field, std::uint32_t time_field, std::uint8_t attribute) {
    // Two placeholder bytes: the size and checksum at levels 0 and 1, the 16-bit size at level 2.
    bytes.assign(2, 0);
    std::string method = header.method;
    // The method id always takes exactly five bytes, padded with spaces or cut.
    method.resize(5, ' ');
    bytes.insert(bytes.end(), method.begin(), method.end());
    put32(bytes, static_cast<std::uint32_t>(packed_field));
    put32(bytes, static_cast<std::uint32_t>(header.original_size));
    put32(bytes, time_field);
    bytes.push_back(attribute);
    bytes.push_back(static_cast<std::uint8_t>(header.level));
}

std::string with_backslashes(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

void put_extension(std::vector<std::uint8_t>& bytes, std::uint8_t type, const std::string& data) {
    bytes.push_back(type);
    bytes.insert(bytes.end(), data.begin(), data.end());
    put16(bytes, 0);  // the next extension's size, set when it follows
}

// Levels 0 and 1: one byte of size, a checksum, the path as name.
std::vector<std::uint8_t> write_level_0_or_1(const MemberHeader& header) {
    const std::string name = with_backslashes(header.path());
    std::vector<std::uint8_t> bytes;
    put_common(bytes, header, header.packed_size, header.dos_datetime, header.attribute);
    bytes.push_back(static_cast<std::uint8_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    put16(bytes, header.crc);
    if (header.level == 1) {
        bytes.push_back(header.os_id);
        put16(bytes, 0);  // no extensions
    }
    // The one-byte size field cannot describe more than 255 bytes after the first two, so such a
    // header is refused as an empty vector.
    if (bytes.size() - 2 > 0xFF) return {};
    bytes[0] = static_cast<std::uint8_t>(bytes.size() - 2);
    std::uint8_t sum = 0;
    // This is the same sum the reader checks: every byte after the checksum byte, modulo 256.
    for (std::size_t i = 2; i < bytes.size(); ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
    bytes[1] = sum;
    return bytes;
}

std::string directory_field(const std::string& directory) {
    std::string field = directory;
    for (char& c : field)
        if (c == '/') c = static_cast<char>(0xFF);
    return field;
}

// Level 2: the header CRC, name and directory as extensions; a padding
// byte when the size's low byte would read as the end mark.
std::vector<std::uint8_t> write_level_2(const MemberHeader& header) {
    std::vector<std::uint8_t> bytes;
    put_common(bytes, header, header.packed_size,
               static_cast<std::uint32_t>(header.unix_time.value_or(0)), 0x20);
    put16(bytes, header.crc);
    bytes.push_back(header.os_id);
    std::size_t next_size_at = bytes.size();
    put16(bytes, 0);
    auto add = [&](std::uint8_t type, const std::string& data) {
        const std::size_t start = bytes.size();
        put_extension(bytes, type, data);
        // The previous next-size field gets this extension's full length: its type byte, its data
        // and its own two-byte next size.
        set16(bytes, next_size_at, static_cast<unsigned>(bytes.size() - start));
        next_size_at = bytes.size() - 2;
    };
    add(0x00, std::string(2, '\0'));
    // The CRC extension's two data bytes sit just before its two-byte next size; they stay zero
    // until the CRC is computed.
    const std::size_t crc_at = bytes.size() - 4;
    add(0x01, header.name);
    if (!header.directory.empty()) add(0x02, directory_field(header.directory));
    if (header.unix_mode) {
        std::string mode(2, '\0');
        mode[0] = static_cast<char>(*header.unix_mode & 0xFF);
        mode[1] = static_cast<char>(*header.unix_mode >> 8);
        add(0x50, mode);
    }
    // The padding byte follows the last extension, whose next size is 0, so the reader's walk
    // ignores it, but it still counts in the size and the CRC.
    if ((bytes.size() & 0xFF) == 0) bytes.push_back(0);
    if (bytes.size() > 0xFFFF) return {};
    set16(bytes, 0, static_cast<unsigned>(bytes.size()));
    // Computed after the size is set, so the CRC covers the size. The CRC field is still zero
    // here, matching the reader, which zeroes that field before checking.
    set16(bytes, crc_at, crc16(bytes));
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> write_header(const MemberHeader& header) {
    // Sizes are stored in 32-bit fields.
    if (header.packed_size > kMaxSize || header.original_size > kMaxSize) return {};
    if (header.level == 0 || header.level == 1) return write_level_0_or_1(header);
    if (header.level == 2) return write_level_2(header);
    return {};
}

}  // namespace lha
