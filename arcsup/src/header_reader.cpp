#include "header_reader.h"

#include <array>

#include "failure.h"

namespace arcsup {
namespace {

// No more members, unless the file could not be read there: an I/O error is
// never taken for the end, so that a change never drops the members after it.
std::optional<MemberEntry> end_of_members(const ArchiveReader& reader,
                                          const std::string& archive_path, UINT style) {
    if (reader.failed()) fail_damaged(archive_path, style);
    return std::nullopt;
}

}  // namespace

std::optional<MemberEntry> read_member(ArchiveReader& reader, const std::string& archive_path,
                                       UINT style) {
    if (reader.at_end()) return end_of_members(reader, archive_path, style);
    MemberEntry entry;
    entry.header_position = reader.position();
    std::uint8_t marker = 0, method = 0;
    if (!reader.next(marker) || marker != header_marker) fail_damaged(archive_path, style);
    if (!reader.next(method) || method == 0) return end_of_members(reader, archive_path, style);
    std::array<std::uint8_t, header_size - 2> body{};
    const std::size_t body_size = header_body_size(method);
    // A header that the end of the file cuts off holds no member: the
    // archive ends there for every operation alike, and a change keeps the
    // good members before it.
    if (reader.read(body.data(), body_size) != body_size)
        return end_of_members(reader, archive_path, style);
    entry.header = parse_header_body(method, body);
    entry.data_position = reader.position();
    if (entry.header.compressed_size > reader.remaining()) fail_damaged(archive_path, style);
    return entry;
}

}  // namespace arcsup
