#include "file_bytes.h"

#include <cstdio>
#include <memory>

namespace hpgl {

namespace {

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

// Reads in pieces up to one byte past the limit, so that the size never
// comes from the file system's word and a growing file cannot overrun.
std::optional<std::vector<std::uint8_t>> read_file_bytes(const char* path) {
    std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path, "rb"));
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    constexpr std::size_t kPiece = 64 * 1024;
    while (bytes.size() <= kMaxFileBytes) {
        std::size_t old_size = bytes.size();
        bytes.resize(old_size + kPiece);
        std::size_t got = std::fread(bytes.data() + old_size, 1, kPiece, file.get());
        bytes.resize(old_size + got);
        if (got < kPiece) break;
    }
    if (std::ferror(file.get()) || bytes.size() > kMaxFileBytes) return std::nullopt;
    return bytes;
}

}  // namespace hpgl
