/*
 * Builds the wildcard list of one kind from the format table, skipping formats with no listed
 * extension, for example "*.WMF;*.DXF;".
 */
#include "wildcards.h"

#include "format_table.h"

namespace mirv {

std::string wildcards_of(PictureKind kind) {
    std::string list;
    for (const PictureFormat& f : kPictureFormats)
        if (f.kind == kind && f.listed_extension())
            list.append("*.").append(f.listed_extension()).append(";");
    return list;
}

}  // namespace mirv
