// Unnamed new files (O_TMPFILE), named by linking once complete, and the
// permissions and owner they take over from the file they replace.
#include "platform/replacement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/path.h"

namespace platform {

File create_unnamed_file(std::string_view folder) {
    const std::string name = native_path(folder.empty() ? std::string_view(".") : folder);
    for (;;) {
        const int fd = ::open(name.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EINTR) return File(fd);
    }
}

bool link_unnamed_file(const File& file, std::string_view path) {
    const std::string name = native_path(path);
    // Through /proc any process may link a file it has open; AT_EMPTY_PATH
    // serves where /proc is missing, for a process with the right to it.
    const std::string proc_entry = "/proc/self/fd/" + std::to_string(file.fd());
    if (::linkat(AT_FDCWD, proc_entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno == EEXIST) return false;
    return ::linkat(file.fd(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

bool take_mode_and_owner(const File& file, const struct stat& model) {
    // Owner first: changing it clears the set-user and set-group bits.
    if (fchown(file.fd(), model.st_uid, model.st_gid) != 0)
        (void)!fchown(file.fd(), static_cast<uid_t>(-1), model.st_gid);
    return fchmod(file.fd(), model.st_mode & 07777) == 0;
}

std::string replaced_file_path(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char target[PATH_MAX];
    if (!realpath(path.c_str(), target)) return path;
    return target;
}

}  // namespace platform
