// An open file owned by the object, opened by the platform's path rules.
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>

#include "platform/path.h"

namespace platform {
namespace {

// Retries only when open is interrupted. Every open adds O_CLOEXEC, so the descriptor is not
// passed to programs started later, and O_NOCTTY, so opening a terminal does not make it the
// controlling one.
int open_path(std::string_view path, int flags, mode_t mode = 0) {
    const std::string name = native_path(path);
    for (;;) {
        int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

// Offsets above the largest off_t are refused, so they are never cast to a negative offset.
bool fits_offset(std::uint64_t offset) {
    return offset <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
}

}  // namespace

File::File() noexcept : fd_(-1) {}

File::File(int fd) noexcept : fd_(fd) {}

File::~File() { close(); }

// The source is left at -1, so its destructor closes nothing.
File::File(File&& other) noexcept : fd_(other.release()) {}

File& File::operator=(File&& other) noexcept {
    // Without this check, a self-move would close the descriptor and then keep a closed number.
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

File File::open_existing(std::string_view path, bool writable) {
    // Non-blocking while opening, so that a named pipe never stalls the call.
    File file(open_path(path, (writable ? O_RDWR : O_RDONLY) | O_NONBLOCK));
    if (!file.is_open()) return file;
    struct stat st;
    // On failure the local file's destructor closes the descriptor.
    if (fstat(file.fd_, &st) != 0) return File();
    if (!S_ISREG(st.st_mode)) {
        file.close();
        // Callers learn why the open failed: EISDIR for a folder, EINVAL for devices, pipes and
        // sockets.
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return File();
    }
    // Back to blocking reads; the flag only kept a pipe from blocking the open.
    int flags = fcntl(file.fd_, F_GETFL);
    if (flags < 0 || fcntl(file.fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) return File();
    return file;
}

File File::create_new(std::string_view path) {
    // O_EXCL with O_NOFOLLOW fails when the name already exists, even as a symbolic link, so
    // nothing that is there already is ever opened.
    return File(open_path(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666));
}

File File::create_always(std::string_view path) {
    // Unlike create_new, this follows links and empties an existing file.
    return File(open_path(path, O_WRONLY | O_CREAT | O_TRUNC, 0666));
}

bool File::is_open() const noexcept { return fd_ >= 0; }

int File::fd() const noexcept { return fd_; }

// Gives up ownership without closing the descriptor; the caller must close it.
int File::release() noexcept {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

bool File::close() noexcept {
    if (fd_ < 0) return true;
    // Linux releases the descriptor even when close is interrupted, so it is
    // never closed twice.
    return ::close(release()) == 0;
}

// Returns the count read, 0 at end of file, or -1 on any error other than EINTR.
long File::read_some(void* data, std::size_t size) noexcept {
    for (;;) {
        ssize_t n = ::read(fd_, data, size);
        if (n >= 0) return static_cast<long>(n);
        if (errno != EINTR) return -1;
    }
}

// A count below `size` means end of file came first. An error returns -1, and the count of bytes
// already read is lost.
long File::read_full(void* data, std::size_t size) noexcept {
    auto* out = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        long n = read_some(out + done, size - done);
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

long File::read_full_at(std::uint64_t offset, void* data, std::size_t size) const noexcept {
    auto* out = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        // Checked on every pass, since offset + done can pass the largest off_t partway through.
        if (!fits_offset(offset + done)) return -1;
        ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

bool File::write_all(const void* data, std::size_t size) noexcept {
    const auto* in = static_cast<const unsigned char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd_, in, size);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 counts as a failure, so the loop cannot spin forever.
        if (n <= 0) return false;
        in += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool File::write_all_at(std::uint64_t offset, const void* data, std::size_t size) noexcept {
    const auto* in = static_cast<const unsigned char*>(data);
    while (size > 0) {
        if (!fits_offset(offset)) return false;
        ssize_t n = ::pwrite(fd_, in, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        in += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool File::seek(std::uint64_t offset) noexcept {
    return fits_offset(offset) &&
           ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

std::int64_t File::position() const noexcept {
    off_t at = ::lseek(fd_, 0, SEEK_CUR);
    // -1 when lseek fails, for example on a closed descriptor or a pipe.
    return at < 0 ? -1 : static_cast<std::int64_t>(at);
}

std::int64_t File::size() const noexcept {
    struct stat st;
    if (fstat(fd_, &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool File::truncate(std::uint64_t size) noexcept {
    return fits_offset(size) && ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

bool File::sync() noexcept { return ::fsync(fd_) == 0; }

}  // namespace platform
