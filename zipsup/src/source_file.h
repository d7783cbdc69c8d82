#pragma once
// A file to add: where its data is read from, its size and time.
#include <cstdint>
#include <ctime>
#include <string>

namespace zipsup {

struct SourceFile {
    std::string path;  // where the data is read from
    std::uint64_t size = 0;
    std::time_t mtime = 0;
};

}  // namespace zipsup
