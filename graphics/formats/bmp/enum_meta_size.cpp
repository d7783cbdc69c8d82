// EnumMetaSize: SetWindowOrg moves the box and keeps its size, SetWindowExt
// sets its size; 16-bit arithmetic throughout.
#include <cstdint>
#include <cstring>

#include "mirv32.h"
#include "placeable.h"
#include "platform/gdi/metafile.h"

// Called once per metafile record, and it returns 1 every time so enumeration goes on. It updates
// the box passed in data and skips records shorter than 5 words.
extern "C" int EnumMetaSize(HDC, HANDLETABLE*, METARECORD* record, int, LPARAM data) {
    auto* box = reinterpret_cast<mirv::wmf::PlaceableHeader*>(data);
    if (!record || !box || record->rdSize < 5) return 1;
    std::int16_t p[2];
    // The parameters are stored y first: p[1] is x and p[0] is y.
    std::memcpy(p, record->rdParm, sizeof p);
    auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
    if (record->rdFunction == platform::gdi::record::kSetWindowOrg) {
        // The size is kept and the box is moved. For example, box (0,0,100,50) with origin (10,20)
        // becomes (10,20,110,70), all wrapped to 16 bits.
        std::int16_t width = s16(box->right - box->left);
        std::int16_t height = s16(box->bottom - box->top);
        box->left = p[1];
        box->top = p[0];
        box->right = s16(box->left + width);
        box->bottom = s16(box->top + height);
    } else if (record->rdFunction == platform::gdi::record::kSetWindowExt) {
        box->right = s16(box->left + p[1]);
        box->bottom = s16(box->top + p[0]);
    }
    return 1;
}
