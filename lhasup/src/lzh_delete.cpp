// Deleting: the members that stay are copied unchanged into a new archive,
// which then replaces the old one; a failure leaves the old archive as it
// was. Deleting makes no callback calls. A request that selects no member
// leaves the archive untouched and succeeds.
#include <algorithm>

#include "archive_file.h"
#include "failure.h"
#include "member_selection.h"
#include "new_archive.h"
#include "operations.h"
#include "platform/replacement_file.h"
#include "request_paths.h"

namespace lhasup {

int delete_members(ArchiveRequest& request) {
    const std::string path = platform::replaced_file_path(archive_path(request));
    const ArchiveFile old(path);
    const std::vector<ArchiveMember> members = old.members();
    const std::vector<bool> doomed =
        zipsup::MemberSelection(request.lpstrFiles).select(member_paths(members));
    if (std::find(doomed.begin(), doomed.end(), true) == doomed.end()) return CX_OK;
    NewArchive archive(path);
    for (std::size_t i = 0; i < members.size(); ++i)
        if (!doomed[i]) archive.copy_member(old, members[i]);
    const int result = archive.finish();
    if (result != CX_OK) fail(result, path);
    return CX_OK;
}

}  // namespace lhasup
