/*
 * Creates the file of one extracted member so that it appears under its name only when complete.
 * The constructor first asks for an unnamed O_TMPFILE file in the folder. Where that is not
 * supported, it creates a hidden name of its own with O_EXCL. write() appends bytes. commit() sets
 * mode and times, gives an unnamed file a temporary name, closes it and renames it onto the
 * member's name. Until commit succeeds, the destructor closes the file and unlinks any temporary
 * name. temporary_name_ is the state all of these share.
 */
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zipsup {
namespace {

// No O_CREAT here, because O_TMPFILE creates the file itself; the named fallback adds O_CREAT and
// O_EXCL.
constexpr int new_file_flags = O_WRONLY | O_CLOEXEC;

// A hidden name beside the target for the n-th try.
std::string temporary_name(const std::string& name, unsigned n) {
    // For "a.txt", process 4711 and try 3 this gives ".a.txt.zip4711-3". Cutting the name to 200
    // bytes keeps long member names from making an overlong hidden name.
    return "." + name.substr(0, 200) + ".zip" + std::to_string(::getpid()) + "-" +
           std::to_string(n);
}

// Adds execute permission wherever the file may be read, as the umask left
// it, the way a program file is restored.
bool make_executable(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    const mode_t mode = st.st_mode & 0777;
    // Each read bit shifted right by two becomes the matching execute bit: 0644 gives 0444 >> 2 =
    // 0111, so 0755; 0640 gives 0750.
    return ::fchmod(fd, mode | ((mode & 0444) >> 2)) == 0;
}

}  // namespace

OutputFile::OutputFile(int folder_fd, std::string name)
    : folder_fd_(folder_fd), name_(std::move(name)) {
    int fd = ::openat(folder_fd_, ".", O_TMPFILE | new_file_flags, 0666);
    // These errors mean unnamed files are not available here; any other error leaves fd negative
    // with errno set, so is_open() is false.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // No unnamed files here: a hidden name of our own, made exclusively.
        for (unsigned n = 0; fd < 0 && n < 100; ++n) {
            const std::string candidate = temporary_name(name_, n);
            // O_EXCL with O_NOFOLLOW never opens an existing file or a link planted under the
            // candidate name.
            fd = ::openat(folder_fd_, candidate.c_str(),
                          new_file_flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
            if (fd >= 0)
                temporary_name_ = candidate;
            else if (errno != EEXIST)
                break;
        }
    }
    file_ = platform::File(fd);
}

OutputFile::~OutputFile() {
    // A committed file is already closed and renamed, so there is nothing to remove.
    if (committed_) return;
    // Closing and unlinking must not change the errno that the caller reads for the failure.
    const int saved = errno;
    file_.close();
    // An unnamed file disappears on close alone; only a named one must be unlinked.
    if (!temporary_name_.empty()) ::unlinkat(folder_fd_, temporary_name_.c_str(), 0);
    errno = saved;
}

bool OutputFile::write(const void* data, std::size_t size) {
    if (file_.write_all(data, size)) return true;
    // A failure that left errno at 0 is given EIO, so a failed write never leaves errno at 0.
    if (errno == 0) errno = EIO;
    return false;
}

bool OutputFile::link_under_temporary_name() {
    const std::string proc_entry = "/proc/self/fd/" + std::to_string(file_.fd());
    for (unsigned n = 0; n < 100; ++n) {
        const std::string candidate = temporary_name(name_, n);
        int linked = ::linkat(AT_FDCWD, proc_entry.c_str(), folder_fd_, candidate.c_str(),
                              AT_SYMLINK_FOLLOW);
        // Only ENOENT, taken as a missing /proc, tries the AT_EMPTY_PATH link; other errors fall
        // through to the EEXIST check.
        if (linked != 0 && errno == ENOENT)  // no /proc: the direct way, where allowed
            linked = ::linkat(file_.fd(), "", folder_fd_, candidate.c_str(), AT_EMPTY_PATH);
        if (linked == 0) {
            temporary_name_ = candidate;
            return true;
        }
        // Only a taken name leads to the next candidate; any other link error ends the commit.
        if (errno != EEXIST) return false;
    }
    return false;
}

bool OutputFile::commit(std::time_t mtime, bool executable) {
    if (executable && !make_executable(file_.fd())) return false;
    // Both access and modification time get mtime; 0 or less leaves the times that writing set.
    if (mtime > 0) {
        const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
        if (::futimens(file_.fd(), times) != 0) return false;
    }
    // An unnamed file must be linked before it is closed, because closing it would discard it.
    if (temporary_name_.empty() && !link_under_temporary_name()) return false;
    // Closing before the rename lets an error reported at close stop the commit before the old
    // file is replaced.
    if (!file_.close()) return false;
    // On failure committed_ stays false, so the destructor unlinks the temporary name.
    if (::renameat(folder_fd_, temporary_name_.c_str(), folder_fd_, name_.c_str()) != 0)
        return false;
    committed_ = true;
    return true;
}

}  // namespace zipsup
