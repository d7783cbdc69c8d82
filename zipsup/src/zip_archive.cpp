/*
 * Wraps a libzip handle together with the path it was opened from. Opening checks that an existing
 * path is a regular file and hands any libzip error to fail() with its result code. commit()
 * writes the changes, and the destructor discards changes that were never committed.
 */
#include "zip_archive.h"

#include <sys/stat.h>

#include "corax32.h"
#include "failure.h"
#include "zip_error.h"

namespace zipsup {
namespace {

zip_t* open_archive(const std::string& path, int flags) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), flags, &error);
    if (archive) return archive;
    zip_error_t details;
    // zip_open returns only a bare code, so it is wrapped in an error record and mapped by the
    // same result_code as other libzip errors.
    zip_error_init_with_code(&details, error);
    const int code = result_code(&details);
    zip_error_fini(&details);
    fail(code, path);
}

// Only regular files are archives: a directory or a device named as the
// archive is refused before libzip is asked.
void require_regular_file(const std::string& path) {
    struct stat st;
    // Any stat failure is reported as a missing archive.
    if (stat(path.c_str(), &st) != 0) fail(CX_ARCHIVE_NOT_FOUND, path);
    if (!S_ISREG(st.st_mode)) fail(CX_BROKEN_ARCHIVE, path);
}

}  // namespace

ZipArchive ZipArchive::open_for_reading(const std::string& path) {
    require_regular_file(path);
    return ZipArchive(open_archive(path, ZIP_RDONLY), path);
}

ZipArchive ZipArchive::open_for_change(const std::string& path, bool create) {
    struct stat st;
    // A missing path is checked only when it will not be created; with create set, libzip makes
    // the new archive.
    if (!create || stat(path.c_str(), &st) == 0) require_regular_file(path);
    return ZipArchive(open_archive(path, create ? ZIP_CREATE : 0), path);
}

ZipArchive::~ZipArchive() {
    // zip_discard drops pending changes without writing the file.
    if (archive_) zip_discard(archive_);
}

ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : archive_(other.archive_), path_(std::move(other.path_)) {
    other.archive_ = nullptr;
}

zip_uint64_t ZipArchive::entry_count() const {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    // A negative count from libzip is read as no entries.
    return count < 0 ? 0 : static_cast<zip_uint64_t>(count);
}

int ZipArchive::commit() {
    // zip_close frees the handle on success, so the pointer is cleared to keep the destructor from
    // using it; on failure the handle stays and is discarded later.
    if (zip_close(archive_) == 0) {
        archive_ = nullptr;
        return CX_OK;
    }
    return result_code(zip_get_error(archive_));
}

}  // namespace zipsup
