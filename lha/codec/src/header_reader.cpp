/*
 * Parses one member header from a Source into a MemberHeader and returns a status: a member, the
 * archive's end, a read failure, truncated data, a malformed header or a checksum mismatch.
 * read_header reads the 22 bytes that every level shares, checking the first byte alone for the
 * end mark, and then dispatches on the level byte. Levels 0 and 1 take their size from one byte
 * and check an 8-bit sum. Level 1 then reads its extended headers one by one from the stream and
 * takes them off the packed size. Level 2 takes a 16-bit size, keeps its extensions inside the
 * header bytes and checks a CRC-16 when a type 0 extension carries one. Paths come out with '/' as
 * separator, whichever separator the archive used.
 */
#include <algorithm>
#include <cstring>

#include "header_bytes.h"
#include "lha/crc16.h"
#include "lha/header.h"

namespace lha {
namespace {

// Level 0 and 1 fields, offsets from the header's first byte.
constexpr std::size_t kMethodAt = 2;
constexpr std::size_t kPackedAt = 7;
constexpr std::size_t kOriginalAt = 11;
constexpr std::size_t kTimeAt = 15;
constexpr std::size_t kAttributeAt = 19;
constexpr std::size_t kLevelAt = 20;
constexpr std::size_t kNameLengthAt = 21;
// These are the bytes read before the level is known; for levels 0 and 1 the name starts right
// after them.
constexpr std::size_t kCommonBytes = 22;
// Level 2: the fixed part ends with the first extension's size.
constexpr std::size_t kLevel2CrcAt = 21;
constexpr std::size_t kLevel2OsAt = 23;
constexpr std::size_t kLevel2FirstExtension = 24;
// Level 2 extensions start here, right after the two-byte first extension size at
// kLevel2FirstExtension.
constexpr std::size_t kLevel2Fixed = 26;
// Level 1 extension chains longer than this are refused.
constexpr std::uint64_t kMaxExtensionBytes = 1 << 20;

// A negative count means the source failed; any other short count means the data ended too soon.
HeaderStatus short_read(long count) {
    return count < 0 ? HeaderStatus::read_failed : HeaderStatus::truncated;
}

// Loops because a Source may return fewer bytes than asked. A zero read (end of data) stops the
// loop and returns the count gathered so far; a failed read returns -1, even after partial data.
long read_exact(Source& in, std::uint8_t* data, std::size_t size) {
    std::size_t have = 0;
    while (have < size) {
        const long count = in.read(data + have, size - have);
        if (count < 0) return -1;
        if (count == 0) break;
        have += static_cast<std::size_t>(count);
    }
    return static_cast<long>(have);
}

// Returns true only when all `size` bytes arrived. On success `status` is left untouched;
// otherwise it becomes read_failed or truncated.
bool read_all(Source& in, std::uint8_t* data, std::size_t size, HeaderStatus& status) {
    const long count = read_exact(in, data, size);
    if (count == static_cast<long>(size)) return true;
    status = short_read(count < 0 ? -1 : 0);
    return false;
}

// Level 0 and 1 names use backslashes and level 2 directories use 0xFF bytes as separators; both
// become '/'.
std::string separators_as_slash(std::string text) {
    for (char& c : text)
        if (c == '\\' || static_cast<unsigned char>(c) == 0xFF) c = '/';
    return text;
}

// One extended header's data: what it says about the member.
bool take_extension(std::uint8_t type, const std::uint8_t* data, std::size_t size,
                    MemberHeader& header, std::optional<std::uint16_t>& header_crc) {
    // Unknown types are skipped, and so are attribute, mode or time fields too short to hold their
    // value. Only a CRC extension shorter than two bytes makes the header fail.
    switch (type) {
        case 0x00:
            if (size < 2) return false;
            header_crc = le16(data);
            break;
        case 0x01: header.name = separators_as_slash(std::string(data, data + size)); break;
        case 0x02: {
            std::string directory = separators_as_slash(std::string(data, data + size));
            // A non-empty directory always ends with '/', so "sub" becomes "sub/".
            if (!directory.empty() && directory.back() != '/') directory += '/';
            header.directory = directory;
            break;
        }
        case 0x40:
            if (size >= 1) header.attribute = data[0];
            break;
        case 0x50:
            if (size >= 2) header.unix_mode = le16(data);
            break;
        case 0x54:
            if (size >= 4) header.unix_time = le32(data);
            break;
        default: break;
    }
    return true;
}

// The chain of extended headers in `bytes` from `at`, the first one's size
// being `next`; each ends with the size of the one after it.
bool walk_extensions(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t next,
                     MemberHeader& header, std::optional<std::uint16_t>& header_crc,
                     std::size_t& header_crc_at) {
    while (next != 0) {
        // Each extension must hold at least its type byte and its two-byte next size, and must lie
        // inside the bytes read. Because every size is at least 3, `at` grows on each step and the
        // loop ends.
        if (next < 3 || next > bytes.size() - at) return false;
        const std::uint8_t* extension = bytes.data() + at;
        // Remembered so the caller can zero the stored CRC, which sits right after the type byte,
        // before checking it.
        if (extension[0] == 0x00) header_crc_at = at + 1;
        if (!take_extension(extension[0], extension + 1, next - 3, header, header_crc))
            return false;
        at += next;
        // The next extension's size is this extension's last two bytes.
        next = le16(extension + next - 2);
    }
    return true;
}

bool checksum_matches(const std::vector<std::uint8_t>& bytes) {
    std::uint8_t sum = 0;
    for (std::size_t i = 2; i < bytes.size(); ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
    return sum == bytes[1];
}

void take_common_fields(const std::vector<std::uint8_t>& bytes, MemberHeader& header) {
    header.method.assign(reinterpret_cast<const char*>(bytes.data()) + kMethodAt, 5);
    header.packed_size = le32(bytes.data() + kPackedAt);
    header.original_size = le32(bytes.data() + kOriginalAt);
    header.attribute = bytes[kAttributeAt];
    header.level = bytes[kLevelAt];
}

// Levels 0 and 1. `bytes` holds the first kCommonBytes of the header.
HeaderStatus read_level_0_or_1(Source& in, std::vector<std::uint8_t>& bytes, MemberHeader& header) {
    // The size byte counts neither itself nor the checksum byte, so a size byte of 40 means 42
    // header bytes.
    const std::size_t total = std::size_t{bytes[0]} + 2;
    const std::size_t name_length = bytes[kNameLengthAt];
    const bool level_1 = bytes[kLevelAt] == 1;
    // After the name, level 1 adds the file CRC (2 bytes), the OS id (1) and the first extension
    // size (2).
    const std::size_t minimum = kCommonBytes + name_length + (level_1 ? 5 : 0);
    if (total < minimum) return HeaderStatus::malformed;
    bytes.resize(total);
    HeaderStatus status = HeaderStatus::member;
    if (!read_all(in, bytes.data() + kCommonBytes, total - kCommonBytes, status)) return status;
    if (!checksum_matches(bytes)) return HeaderStatus::bad_checksum;
    take_common_fields(bytes, header);
    header.dos_datetime = le32(bytes.data() + kTimeAt);
    header.name = separators_as_slash(
        std::string(bytes.begin() + kCommonBytes,
                    bytes.begin() + static_cast<std::ptrdiff_t>(kCommonBytes + name_length)));
    const std::size_t after_name = kCommonBytes + name_length;
    // A level 0 header may end right after the name, so the CRC and OS id are read only when the
    // size says they are present.
    if (total >= after_name + 2) header.crc = le16(bytes.data() + after_name);
    if (total >= after_name + 3) header.os_id = bytes[after_name + 2];
    header.header_size = total;
    if (!level_1) return HeaderStatus::member;

    // Level 1: the extensions follow the base header and count as packed data.
    std::uint64_t extension_bytes = 0;
    // The base header's last two bytes give the first extension's size; at level 1 these
    // extensions are read from the stream, not from `bytes`.
    std::size_t next = le16(bytes.data() + total - 2);
    std::optional<std::uint16_t> header_crc;
    while (next != 0) {
        if (next < 3) return HeaderStatus::malformed;
        extension_bytes += next;
        // Bounded both by a fixed cap and by the packed size, which at level 1 includes the
        // extensions; this also keeps the subtraction below from wrapping.
        if (extension_bytes > kMaxExtensionBytes || extension_bytes > header.packed_size)
            return HeaderStatus::malformed;
        std::vector<std::uint8_t> extension(next);
        if (!read_all(in, extension.data(), next, status)) return status;
        if (!take_extension(extension[0], extension.data() + 1, next - 3, header, header_crc))
            return HeaderStatus::malformed;
        next = le16(extension.data() + next - 2);
    }
    header.packed_size -= extension_bytes;
    header.header_size = total + static_cast<std::size_t>(extension_bytes);
    return HeaderStatus::member;
}

HeaderStatus read_level_2(Source& in, std::vector<std::uint8_t>& bytes, MemberHeader& header) {
    // Level 2 stores the whole header size, its first two bytes included, in a 16-bit field.
    const std::size_t total = le16(bytes.data());
    if (total < kLevel2Fixed) return HeaderStatus::malformed;
    bytes.resize(total);
    HeaderStatus status = HeaderStatus::member;
    if (!read_all(in, bytes.data() + kCommonBytes, total - kCommonBytes, status)) return status;
    take_common_fields(bytes, header);
    header.unix_time = le32(bytes.data() + kTimeAt);
    header.crc = le16(bytes.data() + kLevel2CrcAt);
    header.os_id = bytes[kLevel2OsAt];
    header.header_size = total;
    std::optional<std::uint16_t> header_crc;
    std::size_t header_crc_at = 0;
    if (!walk_extensions(bytes, kLevel2Fixed, le16(bytes.data() + kLevel2FirstExtension), header,
                         header_crc, header_crc_at))
        return HeaderStatus::malformed;
    // Without a type 0 extension no header check is made.
    if (header_crc) {
        // The CRC covers the whole header with its own field as zero.
        std::vector<std::uint8_t> zeroed = bytes;
        // header_crc_at was set by walk_extensions when it met the type 0 extension.
        zeroed[header_crc_at] = zeroed[header_crc_at + 1] = 0;
        if (crc16(zeroed) != *header_crc) return HeaderStatus::bad_checksum;
    }
    return HeaderStatus::member;
}

}  // namespace

HeaderResult read_header(Source& in) {
    HeaderResult result;
    std::vector<std::uint8_t> bytes(kCommonBytes);
    // One byte is read first, so an archive that ends with a lone end mark, or with no more bytes
    // at all, reads as end rather than truncated.
    const long first = read_exact(in, bytes.data(), 1);
    if (first < 0) return {HeaderStatus::read_failed, {}};
    if (first == 0 || bytes[0] == kEndOfArchive) return {HeaderStatus::end, {}};
    HeaderStatus status = HeaderStatus::member;
    if (!read_all(in, bytes.data() + 1, kCommonBytes - 1, status)) return {status, {}};
    switch (bytes[kLevelAt]) {
        case 0:
        case 1: result.status = read_level_0_or_1(in, bytes, result.header); break;
        case 2: result.status = read_level_2(in, bytes, result.header); break;
        // Any other level is refused without reading further.
        default: result.status = HeaderStatus::malformed; break;
    }
    return result;
}

}  // namespace lha
