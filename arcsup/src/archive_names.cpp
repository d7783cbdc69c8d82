#include "archive_names.h"

#include <sys/stat.h>

#include <climits>
#include <cstring>

#include "failure.h"
#include "platform/filefind.h"
#include "platform/path.h"

namespace arcsup {
namespace {

std::string checked_full_path(const char* archive_name, bool writing) {
    const std::size_t length = archive_name ? strnlen(archive_name, PATH_MAX) : 0;
    std::string full;
    if (length > 0 && length < PATH_MAX)
        full = platform::full_path(std::string(archive_name, length));
    if (!full.empty() && full.size() < PATH_MAX && platform::file_name_offset(full) < full.size())
        return full;
    if (writing)
        fail_write_side(Msg::bad_new_archive_name,
                        archive_name ? std::string(archive_name, length) : "");
    fail_read_side(Msg::bad_archive_name);
}

std::string_view file_part(const std::string& full) {
    return std::string_view(full).substr(platform::file_name_offset(full));
}

bool has_wildcard(const std::string& full) {
    return file_part(full).find_first_of("*?") != std::string_view::npos;
}

// Everything the DOS file search finds for the name: regular files that are
// not hidden, matched without regard to case, in name order.
std::vector<std::string> found_archives(const std::string& full) {
    const std::string directory = full.substr(0, platform::file_name_offset(full));
    std::vector<std::string> paths;
    for (const platform::FoundFile& found : platform::find_files(full, platform::FA_ARCH))
        if (found.attributes & platform::FA_ARCH) paths.push_back(directory + found.name);
    return paths;
}

// The one archive of a name without wildcards among what the search found:
// the exact name when it is there, else the first match.
std::vector<std::string> named_archive(const std::string& full, std::vector<std::string> found) {
    if (found.size() <= 1) return found;
    for (const std::string& path : found)
        if (path == full) return {path};
    found.resize(1);
    return found;
}

bool exists_as_named(const std::string& full) {
    struct stat st;
    return lstat(full.c_str(), &st) == 0;
}

}  // namespace

std::vector<std::string> matching_archives(const char* archive_name) {
    const std::string full = checked_full_path(archive_name, false);
    std::vector<std::string> found = found_archives(full);
    return has_wildcard(full) ? found : named_archive(full, std::move(found));
}

std::string archive_full_path(const char* archive_name) {
    const std::string full = checked_full_path(archive_name, true);
    // Whatever stands under the exact name is the archive, so that a
    // request never changes another file than the one it names.
    if (has_wildcard(full) || exists_as_named(full)) return full;
    const std::vector<std::string> found = found_archives(full);
    return found.empty() ? full : found.front();
}

}  // namespace arcsup
