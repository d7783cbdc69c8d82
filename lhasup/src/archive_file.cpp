/*
 * Opens an LZH archive and walks its headers into a member list. The constructor fails when the
 * file cannot be opened, while open_if_present leaves the archive closed for callers that can
 * start from nothing. members reads each header through a FileRange starting at the current offset
 * and takes the range's offset afterwards as the data start. It then steps packed_size bytes
 * further to the next header.
 */
#include "archive_file.h"

#include "failure.h"
#include "file_range.h"

namespace lhasup {

ArchiveFile::ArchiveFile(const std::string& path)
    : path_(path), file_(platform::File::open_existing(path)) {
    if (!file_.is_open()) fail(CX_ARCHIVE_NOT_FOUND, path);
}

ArchiveFile ArchiveFile::open_if_present(const std::string& path) {
    ArchiveFile archive;
    archive.path_ = path;
    archive.file_ = platform::File::open_existing(path);
    return archive;
}

std::vector<ArchiveMember> ArchiveFile::members() const {
    const std::int64_t size = file_.size();
    // A negative size means the size could not be got.
    if (size < 0) fail(CX_IO_ERROR, path_);
    const auto file_size = static_cast<std::uint64_t>(size);
    std::vector<ArchiveMember> members;
    std::uint64_t at = 0;
    while (at < file_size) {
        FileRange range(file_, at, file_size - at);
        lha::HeaderResult result = lha::read_header(range);
        // The end mark stops the walk, and any bytes after it are ignored; reaching the file's end
        // without a mark also ends it.
        if (result.status == lha::HeaderStatus::end) break;
        if (result.status == lha::HeaderStatus::read_failed) fail(CX_IO_ERROR, path_);
        if (result.status != lha::HeaderStatus::member) fail(CX_BROKEN_ARCHIVE, path_);
        ArchiveMember member;
        member.header_offset = at;
        member.data_offset = range.offset();
        member.header = std::move(result.header);
        // Compared against the bytes left rather than by adding, so a huge packed_size cannot
        // overflow.
        if (member.header.packed_size > file_size - member.data_offset)
            fail(CX_BROKEN_ARCHIVE, path_);
        at = member.data_offset + member.header.packed_size;
        members.push_back(std::move(member));
    }
    return members;
}

std::vector<std::string> member_paths(const std::vector<ArchiveMember>& members) {
    std::vector<std::string> paths;
    paths.reserve(members.size());
    for (const ArchiveMember& member : members) paths.push_back(member.header.path());
    return paths;
}

}  // namespace lhasup
