// Deleting: the members that the mask does not select are copied into a new
// archive, which then replaces the old one.
#include "archive_names.h"
#include "mask.h"
#include "member_writer.h"
#include "old_archive.h"
#include "operations.h"
#include "platform/replacement_file.h"

namespace arcsup {

int delete_members(ArchiveRequest& request) {
    const std::string archive_path =
        platform::replaced_file_path(archive_full_path(request.lpstrArchive));
    const MemberMasks mask(request.lpstrFiles, true);

    ArchiveReader old_archive;
    struct stat old_status;
    if (!open_old_archive(old_archive, archive_path, old_status)) return CX_ARCHIVE_NOT_FOUND;
    const std::vector<MemberEntry> members = read_old_members(old_archive, archive_path);

    NewArchive archive(archive_path, &old_status);
    for (const MemberEntry& member : members)
        if (!mask.selects(member.header.name_text())) copy_member(member, old_archive, archive);
    old_archive.close();
    return archive.finish();
}

}  // namespace arcsup
