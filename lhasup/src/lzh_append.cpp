// Appending: the members of the old archive that no new file replaces are
// copied unchanged, in their order, and the files follow, each packed under
// a level-2 header; the new archive then replaces the old one. A file
// replaces the member stored under the same path.
#include <algorithm>

#include "archive_file.h"
#include "failure.h"
#include "files_to_add.h"
#include "new_archive.h"
#include "operations.h"
#include "platform/replacement_file.h"
#include "request_paths.h"

namespace lhasup {

int append_files(ArchiveRequest& request) {
    const zipsup::FilesToAdd files = zipsup::files_to_add(
        request.lpstrFiles, request.lpstrDirectory, (request.dwFlags & ARF_NOPATHS) != 0);
    // An entry that finds no file is a mistake of the caller's: the archive
    // stays as it is and the caller learns it.
    if (!files.missing.empty()) fail(CX_FILE_NOT_FOUND, files.missing);
    if (files.files.empty()) fail(CX_FILE_NOT_FOUND, request.lpstrFiles ? request.lpstrFiles : "");

    const std::string path = platform::replaced_file_path(archive_path(request));
    const ArchiveFile old = ArchiveFile::open_if_present(path);
    const std::vector<ArchiveMember> members =
        old.is_open() ? old.members() : std::vector<ArchiveMember>{};
    zipsup::Progress progress(request);
    NewArchive archive(path);
    for (const ArchiveMember& member : members) {
        const std::string stored = member.header.path();
        const bool replaced = std::any_of(files.files.begin(), files.files.end(),
                                          [&](const auto& f) { return f.stored_name == stored; });
        if (!replaced) archive.copy_member(old, member);
    }
    for (const zipsup::FileToAdd& file : files.files)
        if (!archive.add_file(file, progress)) return CX_STOPPED;
    const int result = archive.finish();
    if (result != CX_OK) fail(result, path);
    return CX_OK;
}

}  // namespace lhasup
