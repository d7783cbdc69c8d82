#pragma once
// An archive opened through libzip, closed (or its changes discarded) with
// the object.
#include <zip.h>

#include <string>

namespace zipsup {

class ZipArchive {
public:
    // Opens an existing archive for reading: 2020 when it is missing, 2021
    // when it is no ZIP archive or damaged.
    static ZipArchive open_for_reading(const std::string& path);
    // Opens an archive for changing; `create` makes a missing one (else it
    // is 2020). Changes reach the file only through commit().
    static ZipArchive open_for_change(const std::string& path, bool create);

    ~ZipArchive();
    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive& operator=(ZipArchive&&) = delete;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    zip_t* get() const { return archive_; }
    const std::string& path() const { return path_; }
    zip_uint64_t entry_count() const;

    // Writes the changed archive to a new file beside the old one and
    // renames it into place (libzip's own way); 0 or the result code of
    // the failure, in which case the old archive stays as it was.
    int commit();

private:
    ZipArchive(zip_t* archive, std::string path) : archive_(archive), path_(std::move(path)) {}

    zip_t* archive_;
    std::string path_;
};

}  // namespace zipsup
