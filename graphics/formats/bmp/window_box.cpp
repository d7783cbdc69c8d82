// The bounding box of a metafile's window records, found by running
// EnumMetaSize over them.
#include "window_box.h"

#include "platform/gdi/metafile.h"

namespace mirv::wmf {

Placeable window_box(HMETAFILE metafile) {
    PlaceableHeader header{kPlaceableKey, 0, 0, 0, 0, 0, 0, 0, 0};
    EnumMetaFile(nullptr, metafile, EnumMetaSize, reinterpret_cast<LPARAM>(&header));
    return {header.left, header.top, header.right, header.bottom, header.inch};
}

}  // namespace mirv::wmf
