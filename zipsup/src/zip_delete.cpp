// Deleting: the selected members are removed and libzip writes the new
// archive beside the old one and renames it into place; a failure leaves
// the old archive as it was. Deleting makes no callback calls. A request
// that selects no member leaves the archive untouched and succeeds.
#include "archive_members.h"
#include "empty_archive.h"
#include "failure.h"
#include "operations.h"
#include "platform/replacement_file.h"

namespace zipsup {

int delete_members(ArchiveRequest& request) {
    const std::string path = platform::replaced_file_path(archive_path(request));
    ZipArchive archive = ZipArchive::open_for_change(path, false);
    const std::vector<MemberInfo> doomed = selected_members(archive, request.lpstrFiles);
    if (doomed.empty()) return CX_OK;
    if (doomed.size() == archive.entry_count()) {
        const int result = replace_by_empty_archive(path);
        if (result != CX_OK) fail(result, path);
        return CX_OK;
    }
    for (const MemberInfo& member : doomed)
        if (zip_delete(archive.get(), member.index) != 0) fail(CX_BROKEN_ARCHIVE, member.name);
    const int result = archive.commit();
    if (result != CX_OK) fail(result, path);
    return CX_OK;
}

}  // namespace zipsup
