// The type code of a file from its extension.
#include <strings.h>

#include <cstring>

#include "filters/filter_registry.h"
#include "formats/format_table.h"
#include "mirv32.h"

namespace {

// The first installed filter registered under the extension: its path
// into `filterPath` (260 characters).
int installed_filter_type(const char* extension, char* filterPath) {
    int type = 0;
    mirv::filters::for_each_installed([&](const mirv::filters::InstalledFilter& filter) {
        if (strcasecmp(filter.extension.c_str(), extension) != 0) return true;
        std::strncpy(filterPath, filter.path.c_str(), 259);
        filterPath[259] = '\0';
        type = IPT_FLT;
        return false;
    });
    return type;
}

}  // namespace

extern "C" int ipTypFromName(const char* fileName, char* filterPath) {
    if (!fileName) return 0;
    const char* dot = std::strrchr(fileName, '.');
    if (!dot) return 0;
    for (const mirv::PictureFormat& f : mirv::kPictureFormats)
        for (const char* extension : f.extensions)
            if (extension && strcasecmp(dot + 1, extension) == 0) return f.type;
    return filterPath ? installed_filter_type(dot + 1, filterPath) : 0;
}
