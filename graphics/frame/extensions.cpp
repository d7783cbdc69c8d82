// The wildcard list of every readable file.
#include <cstring>
#include <string>

#include "filters/filter_registry.h"
#include "formats/wildcards.h"
#include "library_state.h"
#include "library_strings.h"
#include "mirv32.h"

namespace {

constexpr int kGroupLength = 60;  // each group string is read with room for 59 characters

void append_group(char* list, std::size_t size, unsigned id) {
    char group[kGroupLength];
    if (mirv::load_library_string(id, group, kGroupLength) == 0) return;
    if (std::strlen(list) + std::strlen(group) < size) std::strcat(list, group);
}

// Every installed filter's "*.EXT;" not yet in the list, while the list
// stays under the buffer's size.
void append_filters(char* list, std::size_t size) {
    mirv::filters::for_each_installed([&](const mirv::filters::InstalledFilter& filter) {
        const std::string wildcard = "*." + filter.extension + ";";
        if (!std::strstr(list, wildcard.c_str()) && std::strlen(list) + wildcard.size() < size)
            std::strcat(list, wildcard.c_str());
        return true;
    });
}

}  // namespace

extern "C" const char* ipGetImportExtensions(DWORD flags) {
    char* list = mirv::library_state().extensions;
    std::size_t size = sizeof mirv::library_state().extensions;
    list[0] = '\0';
    if (flags & IP_DIB) append_group(list, size, mirv::kMetafileWildcardsId);
    if (flags & IP_META) append_group(list, size, mirv::kRasterWildcardsId);
    append_filters(list, size);
    std::size_t length = std::strlen(list);
    if (length > 0) list[length - 1] = '\0';  // the final ';'
    return list;
}
