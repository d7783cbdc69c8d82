/*
 * Checks whether a stored member name is a bare file name, and builds the on-disk file name by
 * replacing every control byte of the stored name with '_'.
 */
#include "member_name.h"

#include <algorithm>

namespace arcsup {

bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string_view::npos;
}

std::string file_name_of(std::string_view member_name) {
    std::string name(member_name);
    std::replace_if(
        name.begin(), name.end(),
        [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7F;
        },
        '_');
    return name;
}

}  // namespace arcsup
