#pragma once
// An LZH archive opened for reading and the members its headers describe.
// Every header is checked (checksum, CRC, sizes) and every member's data
// must lie inside the file; a damaged archive fails the request as a
// whole, before anything is written.
#include <cstdint>
#include <string>
#include <vector>

#include "lha/header.h"
#include "platform/file.h"

namespace lhasup {

struct ArchiveMember {
    lha::MemberHeader header;
    std::uint64_t header_offset = 0;
    std::uint64_t data_offset = 0;
    // The header and the data: what is copied when the member stays.
    std::uint64_t stored_size() const { return data_offset - header_offset + header.packed_size; }
};

class ArchiveFile {
public:
    // Opens the archive; fails with 2020 when it cannot be opened.
    explicit ArchiveFile(const std::string& path);

    // Opens the archive when it exists; a closed archive when it does not.
    static ArchiveFile open_if_present(const std::string& path);

    bool is_open() const { return file_.is_open(); }
    const std::string& path() const { return path_; }
    const platform::File& file() const { return file_; }

    // Every member in archive order; fails with 2021 on damage.
    std::vector<ArchiveMember> members() const;

private:
    ArchiveFile() = default;
    std::string path_;
    platform::File file_;
};

// The member paths, in order, for the member selection.
std::vector<std::string> member_paths(const std::vector<ArchiveMember>& members);

}  // namespace lhasup
