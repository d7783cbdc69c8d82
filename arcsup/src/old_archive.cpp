/*
 * Opens the archive that a request replaces and collects its member headers with their data
 * positions, skipping over each member's compressed bytes.
 */
#include "old_archive.h"

#include "failure.h"
#include "platform/msgbox.h"

namespace arcsup {

bool open_old_archive(ArchiveReader& reader, const std::string& path, struct stat& status) {
    // lstat reports a link itself, so S_ISREG rejects a symbolic link.
    if (lstat(path.c_str(), &status) != 0) return false;
    if (!S_ISREG(status.st_mode) || !(status.st_mode & S_IWUSR) || !reader.open(path, true))
        fail_write_side(Msg::new_archive_access, path);
    return true;
}

std::vector<MemberEntry> read_old_members(ArchiveReader& reader, const std::string& path) {
    std::vector<MemberEntry> members;
    while (auto member = read_member(reader, path, MB_OK)) {
        members.push_back(*member);
        // Skipping the compressed bytes leaves the reader at the next header; an archive that ends
        // early counts as a copy failure.
        if (!reader.skip(member->header.compressed_size)) fail_write_side(Msg::copy_failed);
    }
    return members;
}

}  // namespace arcsup
