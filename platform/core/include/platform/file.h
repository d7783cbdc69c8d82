#pragma once
// An open file: a descriptor owned by the object and closed with it. Names
// go through the platform's path rules (both '/' and '\' separate
// components). Reads and writes retry on interruption and carry on after
// short transfers, so a call moves all the bytes it was asked for unless the
// file ends or fails.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/api.h"

namespace platform {

class PLATFORM_API File {
public:
    File() noexcept;
    // Takes over an open descriptor (or -1 for none).
    explicit File(int fd) noexcept;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // A File that could not be opened is closed, with errno telling why.

    // Opens an existing regular file for reading (and writing when asked).
    // Anything else (missing, a directory, a pipe or a device) gives a
    // closed File; a named pipe never makes the call wait.
    static File open_existing(std::string_view path, bool writable = false);
    // Creates a new file for reading and writing that must not exist yet; a
    // symbolic link in its place is not followed.
    static File create_new(std::string_view path);
    // Creates a file for writing, or empties the one there.
    static File create_always(std::string_view path);

    bool is_open() const noexcept;
    int fd() const noexcept;
    // Gives up the descriptor without closing it.
    int release() noexcept;
    // Closes the file; false when closing reported an error (true when none
    // was open).
    bool close() noexcept;

    // Reads up to `size` bytes in one transfer: the count read, 0 at the end
    // of the file, -1 on error.
    long read_some(void* data, std::size_t size) noexcept;
    // Reads as many of `size` bytes as the file still holds; -1 on error.
    long read_full(void* data, std::size_t size) noexcept;
    // The same from `offset`, without moving the file position.
    long read_full_at(std::uint64_t offset, void* data, std::size_t size) const noexcept;
    // Writes all bytes; false on an error or when nothing more can be written.
    bool write_all(const void* data, std::size_t size) noexcept;
    // The same at `offset`, without moving the file position.
    bool write_all_at(std::uint64_t offset, const void* data, std::size_t size) noexcept;

    // Moves to an absolute offset; false on error.
    bool seek(std::uint64_t offset) noexcept;
    // The current offset, -1 on error.
    std::int64_t position() const noexcept;
    // The size of the file, -1 on error.
    std::int64_t size() const noexcept;
    bool truncate(std::uint64_t size) noexcept;
    // Puts the file's data on the disk; false on error.
    bool sync() noexcept;

private:
    int fd_;
};

}  // namespace platform
