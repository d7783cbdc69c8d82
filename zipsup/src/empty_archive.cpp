#include "empty_archive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "corax32.h"
#include "platform/path.h"
#include "platform/replacement_file.h"

namespace zipsup {
namespace {

// The end of central directory record of an archive without members.
constexpr std::array<std::uint8_t, 22> empty_end_record = {0x50, 0x4B, 0x05, 0x06};

// Links the complete new file under a free temporary name beside `path`
// and renames it onto `path`.
int put_in_place(const platform::File& file, const std::string& path) {
    for (unsigned n = 0; n < 100; ++n) {
        const std::string temporary =
            path + ".new" + std::to_string(::getpid()) + "-" + std::to_string(n);
        if (!platform::link_unnamed_file(file, temporary)) {
            if (errno == EEXIST) continue;
            return CX_IO_ERROR;
        }
        if (platform::rename_file(temporary, path)) return CX_OK;
        platform::delete_file(temporary);
        return CX_RENAME_FAILED;
    }
    return CX_TEMPFILE_ERROR;
}

}  // namespace

int replace_by_empty_archive(const std::string& path) {
    struct stat old_archive;
    if (stat(path.c_str(), &old_archive) != 0) return CX_ARCHIVE_NOT_FOUND;
    platform::File file = platform::create_unnamed_file(platform::split_path(path).directory);
    if (!file.is_open()) return CX_IO_ERROR;
    platform::take_mode_and_owner(file, old_archive);
    if (!file.write_all(empty_end_record.data(), empty_end_record.size()) || !file.sync())
        return errno == ENOSPC ? CX_DISK_FULL : CX_IO_ERROR;
    return put_in_place(file, path);
}

}  // namespace zipsup
