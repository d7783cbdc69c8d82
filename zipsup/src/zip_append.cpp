// Appending: the files are added as deflated members (a member of the same
// name is replaced) and libzip writes the whole new archive beside the old
// one and renames it into place. A stop or a failure discards the change,
// so the old archive stays byte for byte as it was.
#include <sys/stat.h>

#include "archive_members.h"
#include "failure.h"
#include "file_source.h"
#include "files_to_add.h"
#include "operations.h"
#include "platform/replacement_file.h"
#include "progress.h"
#include "zip_error.h"

namespace zipsup {
namespace {

// Polls while libzip copies the members that stay; a stop cancels the write.
int cancel_requested(zip_t*, void* user) {
    Progress& progress = *static_cast<Progress*>(user);
    progress.poll();
    return progress.stopped() ? 1 : 0;
}

void add_file(ZipArchive& archive, const FileToAdd& file, Progress& progress) {
    zip_source_t* source = make_file_source(archive.get(), file.source, progress);
    if (!source) fail(result_code(zip_get_error(archive.get())), file.source.path);
    const zip_int64_t index = zip_file_add(archive.get(), file.stored_name.c_str(), source,
                                           ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
    if (index < 0) {
        zip_source_free(source);
        fail(result_code(zip_get_error(archive.get())), file.source.path);
    }
    const auto at = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(archive.get(), at, ZIP_CM_DEFLATE, 0);
    zip_file_set_external_attributes(archive.get(), at, 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(S_IFREG | file.mode) << 16);
}

}  // namespace

int append_files(ArchiveRequest& request) {
    const FilesToAdd files = files_to_add(request.lpstrFiles, request.lpstrDirectory,
                                          (request.dwFlags & ARF_NOPATHS) != 0);
    // An entry that finds no file is a mistake of the caller's: the archive
    // stays as it is and the caller learns it.
    if (!files.missing.empty()) fail(CX_FILE_NOT_FOUND, files.missing);
    if (files.files.empty()) fail(CX_FILE_NOT_FOUND, request.lpstrFiles ? request.lpstrFiles : "");

    // The progress outlives the archive, whose pending sources refer to it.
    Progress progress(request);
    ZipArchive archive =
        ZipArchive::open_for_change(platform::replaced_file_path(archive_path(request)), true);
    zip_register_cancel_callback_with_state(archive.get(), cancel_requested, nullptr, &progress);
    for (const FileToAdd& file : files.files) add_file(archive, file, progress);
    const int result = archive.commit();
    if (result == CX_OK) return CX_OK;
    if (progress.stopped()) return CX_STOPPED;
    fail(result, archive.path());
}

}  // namespace zipsup
