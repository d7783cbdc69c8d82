#pragma once
// What the listing and the extraction need to know of one member.
#include <zip.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace zipsup {

struct MemberInfo {
    zip_uint64_t index = 0;
    std::string name;  // the stored bytes, unchanged
    std::uint64_t size = 0;
    std::uint64_t compressed_size = 0;
    std::time_t mtime = 0;     // local time as stored
    std::uint16_t method = 0;  // ZIP_CM_*
    bool encrypted = false;
    bool directory = false;       // a name ending in a separator
    bool symbolic_link = false;   // unix mode S_IFLNK
    std::uint32_t unix_mode = 0;  // permission bits (0: none stored)
};

// The member at `index`; nothing when libzip cannot describe it (a broken
// central directory entry).
std::optional<MemberInfo> member_info(zip_t* archive, zip_uint64_t index);

}  // namespace zipsup
