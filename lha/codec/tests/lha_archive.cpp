/*
 * Builds LHA archives in memory from entries and walks them back for the tests. make_archive packs
 * each entry with encode_buffer, writes a header carrying the packed size and the encoder's CRC,
 * appends the header and then the data, and closes with kEndOfArchive. read_archive reads headers
 * through a MemorySource and decodes each member straight from the archive buffer. It compares
 * crc16 of the output with the header's CRC, then resumes reading headers just past the data. The
 * walk stops at the first status other than member, or at a member whose data runs past the end.
 */
#include "lha_archive.h"

#include <algorithm>

#include "lha/crc16.h"
#include "lha/decode.h"
#include "lha/encode.h"

namespace lha::test {

Bytes make_archive(const std::vector<Entry>& entries) {
    Bytes archive;
    for (const Entry& entry : entries) {
        Bytes packed;
        const EncodeResult result = encode_buffer(entry.method, entry.data, packed);
        MemberHeader header;
        header.level = entry.level;
        header.method = std::string(method_id(entry.method));
        header.packed_size = packed.size();
        header.original_size = entry.data.size();
        header.crc = result.crc;
        // The fields are packed at the same shifts that stamp_of in listing_row reads them from.
        // Every member gets the same stamps.
        header.dos_datetime = (46u << 25) | (6u << 21) | (15u << 16) | (12u << 11) | (30u << 5);
        header.unix_time = 1500000000;
        const std::size_t slash = entry.path.rfind('/');
        // Only level 2 splits the path: "dir/m0.dat" gives directory "dir/" and name "m0.dat".
        // Levels 0 and 1 keep the whole path, slashes included, in the name.
        if (slash != std::string::npos && entry.level == 2) {
            header.directory = entry.path.substr(0, slash + 1);
            header.name = entry.path.substr(slash + 1);
        } else {
            header.name = entry.path;
        }
        const Bytes head = write_header(header);
        archive.insert(archive.end(), head.begin(), head.end());
        archive.insert(archive.end(), packed.begin(), packed.end());
    }
    archive.push_back(kEndOfArchive);
    return archive;
}

ReadArchive read_archive(const Bytes& archive) {
    ReadArchive result;
    MemorySource source(archive);
    for (;;) {
        const HeaderResult head = read_header(source);
        if (head.status != HeaderStatus::member) {
            result.end = head.status;
            return result;
        }
        ReadMember member;
        member.header = head.header;
        // The data starts where the header reading stopped: the archive size minus what the source
        // still holds.
        const std::size_t offset = archive.size() - source.remaining();
        // Clamps packed_size to the bytes left so the span never passes the buffer. For example,
        // 500 declared with 200 left gives 200, and the check below then ends the walk as
        // truncated.
        const std::size_t available = static_cast<std::size_t>(
            std::min<std::uint64_t>(head.header.packed_size, source.remaining()));
        const auto method = method_from_id(head.header.method);
        if (method) {
            std::span<const std::uint8_t> packed(archive.data() + offset, available);
            member.status = decode_buffer(*method, packed, head.header.original_size, member.data);
            member.crc_ok = crc16(member.data) == head.header.crc;
        } else {
            // An unknown method leaves data empty and crc_ok false, but its packed bytes are still
            // skipped so the walk can go on.
            member.status = Status::unsupported_method;
        }
        result.members.push_back(std::move(member));
        // A fresh source starts right after the data, since decoding used a span and the old
        // source still points at the data's start.
        source = MemorySource(std::span<const std::uint8_t>(archive.data() + offset + available,
                                                            archive.size() - offset - available));
        if (available < head.header.packed_size) {
            result.end = HeaderStatus::truncated;
            return result;
        }
    }
}

}  // namespace lha::test
