// SZDD expansion over arbitrary file contents: in memory and file to file.
// Both must agree, never give more than the header's size, give exactly
// that size on success, and a failed file expansion must leave no file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "memory_file.h"
#include "platform/szdd.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    std::vector<std::uint8_t> out;
    const platform::SzddResult in_memory = platform::expand_szdd(input, out);
    const auto header = platform::parse_szdd_header(input);
    if (header && out.size() > header->expanded_size) std::abort();
    if (in_memory == platform::SzddResult::ok && out.size() != header->expanded_size) std::abort();

    static fuzz::MemoryFile file;
    file.fill(data, size);
    fuzz::ScratchFolder folder("fuzz_szdd");
    const std::string target = folder.path() + "OUT.TXT";
    if (platform::expand_szdd_file(file.path, target) != in_memory) std::abort();
    if (in_memory == platform::SzddResult::ok) {
        std::ifstream in(target, std::ios::binary);
        const std::vector<std::uint8_t> written(std::istreambuf_iterator<char>(in), {});
        if (written != out) std::abort();
    } else if (!std::filesystem::is_empty(folder.path())) {
        std::abort();
    }
    return 0;
}
