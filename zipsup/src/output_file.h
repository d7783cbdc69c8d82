#pragma once
// The file of one extracted member. It is written as a new file in the
// member's folder (unnamed where the file system allows it, else under a
// hidden temporary name) and renamed onto the member's name only when it is
// complete, so that a failure, a stop or a full disk leaves no partial file
// and an existing file of that name unchanged until then. The rename
// replaces a symbolic link of that name instead of following it.
#include <cstddef>
#include <ctime>
#include <string>

#include "platform/file.h"

namespace zipsup {

class OutputFile {
public:
    // Creates the new file in the folder `folder_fd` for the name `name`;
    // is_open() tells whether that worked (errno set when not).
    OutputFile(int folder_fd, std::string name);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool is_open() const { return file_.is_open(); }
    // Writes all bytes; false with errno set on failure.
    bool write(const void* data, std::size_t size);
    // Sets the time (0: now) and, for an executable member, execute
    // permission, closes the file and puts it in place under its name;
    // false with errno set.
    bool commit(std::time_t mtime, bool executable);

private:
    bool link_under_temporary_name();

    int folder_fd_;
    std::string name_;
    std::string temporary_name_;  // empty while the file has no name
    platform::File file_;
    bool committed_ = false;
};

}  // namespace zipsup
