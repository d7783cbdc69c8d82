#pragma once
// Member headers of LHA archives, levels 0, 1 and 2, read and written with
// their checksums and CRCs.
//
// Level 0: a one-byte size, an 8-bit checksum of the header, the sizes, a
// DOS time stamp, the name and the data's CRC-16. Level 1: the same plus an
// OS byte and a chain of extended headers whose bytes the packed size
// includes. Level 2: a two-byte size of the whole header, a Unix time stamp
// and extended headers for the name, the directory and a CRC-16 of the
// header itself. A header size byte of 0 ends the archive.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lha/stream.h"

namespace lha {

struct MemberHeader {
    int level = 2;
    std::string method = "-lh5-";   // the five bytes as stored
    std::uint64_t packed_size = 0;  // the data alone, extended headers not counted
    std::uint64_t original_size = 0;
    std::uint32_t dos_datetime = 0;         // levels 0 and 1: date << 16 | time, local time
    std::optional<std::int64_t> unix_time;  // level 2 (or a Unix time extension): UTC seconds
    std::uint8_t attribute = 0x20;
    // The stored name; '\' and 0xFF between components are written '/'.
    std::string name;
    // The directory of a directory extension, components joined by '/'
    // and ended by one; empty when the header has none.
    std::string directory;
    std::uint16_t crc = 0;  // CRC-16 of the unpacked data
    std::uint8_t os_id = 'U';
    std::optional<std::uint16_t> unix_mode;
    std::size_t header_size = 0;  // bytes of the whole header as read

    // Directory and name: the member's path as stored.
    std::string path() const { return directory + name; }
};

enum class HeaderStatus {
    member,        // a header was read
    end,           // the end mark (or the end of the file) where a header would begin
    truncated,     // the file ends inside the header
    bad_checksum,  // level 0/1 checksum or level 2 header CRC does not match
    malformed,     // sizes that do not fit, an unknown level
    read_failed,
};

struct HeaderResult {
    HeaderStatus status = HeaderStatus::end;
    MemberHeader header;
};

// Reads the header at the source's position; on `member` the source stands
// at the member's packed data.
HeaderResult read_header(Source& in);

// The bytes of `header` at its level (name and directory as above; names
// of level 0 and 1 hold the directory, with '\' between components).
// Empty when the header cannot be written at that level (a name too long
// for level 0 or 1, sizes above 4 GiB).
std::vector<std::uint8_t> write_header(const MemberHeader& header);

// The end mark of an archive.
inline constexpr std::uint8_t kEndOfArchive = 0;

}  // namespace lha
