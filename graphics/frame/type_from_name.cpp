// The type code of a file from its extension.
#include <strings.h>

#include <cstring>

#include "formats/format_table.h"
#include "mirv32.h"

extern "C" int ipTypFromName(const char* fileName, char*) {
    if (!fileName) return 0;
    const char* dot = std::strrchr(fileName, '.');
    if (!dot) return 0;
    for (const mirv::PictureFormat& f : mirv::kPictureFormats)
        for (const char* extension : f.extensions)
            if (extension && strcasecmp(dot + 1, extension) == 0) return f.type;
    // Installed import filters would be looked up here; this build has none.
    return 0;
}
