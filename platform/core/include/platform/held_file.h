#pragma once
// A file held open and named by its descriptor ("/proc/self/fd/<n>"): a
// name that reaches exactly this file whatever its path holds (';', blanks,
// separators a library would read as its own syntax), for as long as it is
// held.
#include <string>
#include <string_view>

#include "platform/file.h"

namespace platform {

class HeldFile {
public:
    explicit HeldFile(std::string_view path) : file_(File::open_existing(path)) {
        if (file_.is_open()) name_ = "/proc/self/fd/" + std::to_string(file_.fd());
    }

    bool is_open() const { return file_.is_open(); }
    // The descriptor's name; empty when the file could not be opened.
    const std::string& name() const { return name_; }

private:
    File file_;
    std::string name_;
};

}  // namespace platform
