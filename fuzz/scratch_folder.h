#pragma once
// A private folder for one fuzz input under the temporary directory,
// removed with everything in it when the input is done, so that a campaign
// of any length leaves nothing behind.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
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

    // Writes the input's bytes as the file `name` in the folder; its path.
    std::string write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
        const std::string file = path_ + name;
        if (FILE* f = std::fopen(file.c_str(), "wb")) {
            std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
        return file;
    }

private:
    std::string path_;
};

// How many entries the folder `dir` holds directly.
inline std::size_t entries_in(const std::string& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

}  // namespace fuzz
