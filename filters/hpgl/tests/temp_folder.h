/*
 * Creates a uniquely named folder under the system temp directory when constructed and removes it,
 * with its contents, when destroyed. file writes a file there and returns its path. path only
 * builds a path, so it can name a file that does not exist.
 */
#pragma once
// A folder of its own for one test, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace hpgl::test {

class TempFolder {
public:
    TempFolder() {
        // The process id and a per-process counter keep apart the folders of separate test
        // processes and of successive fixtures.
        static int count = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("hpgl_test_" + std::to_string(::getpid()) + "_" + std::to_string(count++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name, const std::string& contents) const {
        std::string p = (path_ / name).string();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned.
        std::ofstream(p, std::ios::binary) << contents;
        return p;
    }
    std::string path(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace hpgl::test
