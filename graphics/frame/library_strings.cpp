/*
 * Serves the library's numbered strings, building the two wildcard groups from the format table
 * and reading all other ids from the compiled string table.
 */
#include "library_strings.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "formats/wildcards.h"
#include "strings.h"

namespace mirv {

namespace {

int copy_string(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Text is cut to size - 1 characters: "*.WMF;*.DXF;" copied into size 8 becomes "*.WMF;*", and
    // 7 is returned.
    const int length = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(length));
    buffer[length] = '\0';
    return length;
}

}  // namespace

int load_library_string(unsigned id, char* buffer, int size) {
    if (id == kMetafileWildcardsId)
        return copy_string(wildcards_of(PictureKind::metafile), buffer, size);
    if (id == kRasterWildcardsId)
        return copy_string(wildcards_of(PictureKind::raster), buffer, size);
    return platform::load_string(resources::mirv32, id, buffer, size);
}

}  // namespace mirv
