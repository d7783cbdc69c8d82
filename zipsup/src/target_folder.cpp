/*
 * Opens the extraction target and walks member folders below it one name at a time. Each folder is
 * opened relative to its parent with O_NOFOLLOW and is made with mkdirat where missing. Each call
 * works on its own duplicate of the target descriptor.
 */
#include "target_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/path.h"

namespace zipsup {
namespace {

constexpr int folder_flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

platform::File open_child(int parent, const std::string& name) {
    int fd = ::openat(parent, name.c_str(), folder_flags | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT) {
        // EEXIST covers a folder made between the open and mkdirat; the second open still refuses
        // a link.
        if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) return platform::File();
        fd = ::openat(parent, name.c_str(), folder_flags | O_NOFOLLOW);
    }
    return platform::File(fd);
}

}  // namespace

TargetFolder::TargetFolder(const char* directory) {
    const bool current = !directory || !*directory;
    const std::string path = current ? "." : platform::native_path(directory);
    folder_ = platform::File(::open(path.c_str(), folder_flags));
    prefix_ = current ? std::string() : platform::with_trailing_separator(path);
}

platform::File TargetFolder::open_subfolder(const std::vector<std::string>& components) const {
    // The duplicate gives the result its own descriptor, so closing it leaves folder_ open; with
    // no components the result is the target itself.
    platform::File current(::fcntl(folder_.fd(), F_DUPFD_CLOEXEC, 0));
    for (const std::string& name : components) {
        // After a failed step the loop stops, keeping that step's errno.
        if (!current.is_open()) break;
        current = open_child(current.fd(), name);
    }
    return current;
}

}  // namespace zipsup
