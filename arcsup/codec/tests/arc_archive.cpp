/*
 * Builds and parses ARC archive bytes for the interop tests. write_archive emits each member as a
 * header followed by its compressed data, and closes the archive with the marker and method 0.
 * read_archive walks the same layout from offset zero, member by member, until it meets method 0.
 */
#include "arc_archive.h"

#include <cstring>

#include "platform/le_bytes.h"

namespace arc::test {

namespace {

constexpr std::uint8_t marker = 0x1A;
constexpr std::size_t name_field = 13;

}  // namespace

using platform::append_u16;
using platform::append_u32;
using platform::load_u16;
using platform::load_u32;

Bytes write_archive(const std::vector<ArchiveMember>& members) {
    Bytes out;
    for (const ArchiveMember& m : members) {
        out.push_back(marker);
        out.push_back(static_cast<std::uint8_t>(m.method));
        // The name field is 13 bytes. Copying at most 12 leaves a zero after every name, and a
        // longer name is cut to 12 characters.
        char name[name_field] = {};
        std::strncpy(name, m.name.c_str(), name_field - 1);
        out.insert(out.end(), name, name + name_field);
        append_u32(out, static_cast<std::uint32_t>(m.data.size()));
        append_u16(out, m.dos_date);
        append_u16(out, m.dos_time);
        append_u16(out, m.crc);
        // A method 1 header stops after the CRC at 25 bytes. Every other method adds the
        // uncompressed size, which makes 29.
        if (m.method != 1) append_u32(out, m.uncompressed_size);
        out.insert(out.end(), m.data.begin(), m.data.end());
    }
    out.push_back(marker);
    out.push_back(0);
    return out;
}

std::optional<std::vector<ArchiveMember>> read_archive(const Bytes& archive) {
    std::vector<ArchiveMember> members;
    std::size_t pos = 0;
    for (;;) {
        // Both the marker and the method byte must be present, so data that ends without the 0x1A
        // 0x00 ending is rejected.
        if (pos + 2 > archive.size() || archive[pos] != marker) return std::nullopt;
        const int method = archive[pos + 1];
        if (method == 0) return members;
        // Header offsets: the name at 2, the stored size at 15, the date at 19, the time at 21,
        // the CRC at 23 and, for methods other than 1, the uncompressed size at 25.
        const std::size_t header = method == 1 ? 25 : 29;
        // The check above keeps pos within the archive, so this subtraction cannot wrap.
        if (archive.size() - pos < header) return std::nullopt;
        ArchiveMember m;
        m.method = method;
        const char* name = reinterpret_cast<const char*>(&archive[pos + 2]);
        // strnlen stops at 13 bytes when the name field holds no zero.
        m.name.assign(name, strnlen(name, name_field));
        const std::uint32_t size = load_u32(archive, pos + 15);
        m.dos_date = load_u16(archive, pos + 19);
        m.dos_time = load_u16(archive, pos + 21);
        m.crc = load_u16(archive, pos + 23);
        // A method 1 member records no uncompressed size, so the stored size is taken for it.
        m.uncompressed_size = method == 1 ? size : load_u32(archive, pos + 25);
        pos += header;
        if (archive.size() - pos < size) return std::nullopt;
        m.data.assign(archive.begin() + static_cast<std::ptrdiff_t>(pos),
                      archive.begin() + static_cast<std::ptrdiff_t>(pos + size));
        pos += size;
        members.push_back(std::move(m));
    }
}

}  // namespace arc::test
