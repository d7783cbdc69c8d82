/*
 * Turns an archive path that is a symbolic link into its resolved full path; any other path, or a
 * link that realpath cannot resolve, is returned unchanged.
 */
#include "replaced_file.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace arcsup {

std::string replaced_file_path(const std::string& archive_path) {
    struct stat st;
    if (lstat(archive_path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return archive_path;
    char target[PATH_MAX];
    if (!realpath(archive_path.c_str(), target)) return archive_path;
    return target;
}

}  // namespace arcsup
