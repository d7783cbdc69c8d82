// Feeds arbitrary bytes to the version resource reader twice: as a file
// whose ELF section holds the block, and as a block handed straight to the
// queries.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "memory_file.h"
#include "platform/version_info.h"

namespace {

// The queries cover the root, the translation table, string entries with the code page in lower
// and upper case, a branch node, repeated separators and an empty path.
const char* const kQueries[] = {
    "\\",
    "\\VarFileInfo\\Translation",
    "\\StringFileInfo\\040904e4\\ProductName",
    "\\StringFileInfo\\040904E4\\ProductVersion",
    "\\StringFileInfo\\040904e4\\LegalCopyright",
    "\\StringFileInfo",
    "\\\\\\",
    "",
};

// Any value a query reports as found must lie inside the block. The length is tested against size
// minus offset, after checking offset against size, so the sum is never formed and cannot
// overflow.
void query_all(const std::uint8_t* block, std::size_t size) {
    for (const char* query : kQueries) {
        std::size_t offset = 0;
        UINT length = 0;
        if (platform::query_version_value({block, size}, query, &offset, &length) &&
            (offset > size || length > size - offset))
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    file.fill(data, size);
    // The file route asks for the block size first, then fills a block of exactly that size, so a
    // value running past it is caught.
    const DWORD needed = platform::GetFileVersionInfoSize(file.path.c_str());
    if (needed > 0) {
        std::vector<std::uint8_t> block(needed);
        if (platform::GetFileVersionInfo(file.path.c_str(), needed, block.data())) {
            for (const char* query : kQueries) {
                void* value = nullptr;
                UINT length = 0;
                // The returned pointer and its length must fall between the block's start and its
                // end.
                if (platform::VerQueryValue(block.data(), query, &value, &length) &&
                    (static_cast<std::uint8_t*>(value) < block.data() ||
                     static_cast<std::uint8_t*>(value) + length > block.data() + block.size()))
                    __builtin_trap();
            }
        }
    }
    // The raw input also goes to the queries directly as a block, without the file parsing in
    // front.
    query_all(data, size);
    return 0;
}
