#pragma once
// A private folder for one fuzz input under the temporary directory,
// removed with everything in it when the input is done, so that a campaign
// of any length leaves nothing behind.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix) {
        std::string templ = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
        if (!mkdtemp(templ.data())) std::abort();
        path_ = templ + "/";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder's path with a trailing separator.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace fuzz
