// ipWmf2Meta (the Qt half's part): a WMF file, with or without placeable
// header, into a metafile. Bits the metafile parser refuses make the file
// no WMF file.
#include <limits>
#include <vector>

#include "frame/guard.h"
#include "frame/handles.h"
#include "mirv32.h"
#include "placeable.h"
#include "platform/file.h"
#include "platform/gdi/metafile.h"
#include "platform/le_bytes.h"
#include "platform/ui/wait_cursor.h"
#include "qt_half/qt_calls.h"

namespace {

using namespace mirv::wmf;

// Returns IPE_OPEN when there is no name or the file won't open. Returns IPE_NOWMF when neither
// header form matches or the bits can't be read or parsed. Returns IPE_CLOSE when closing fails;
// otherwise it returns result_of on the new metafile.
IPRESULT read_wmf(const char* fileName, IPPICTUREINFO* info) {
    if (!fileName) return IPE_OPEN;
    platform::File f = platform::File::open_existing(fileName);
    if (!f.is_open()) return IPE_OPEN;
    std::uint8_t head[kPlaceableBytes] = {};
    const long got = f.read_full(head, sizeof head);
    Placeable placeable;
    // A placeable header counts only when the full header was read and its key matches.
    bool has_placeable = got == static_cast<long>(sizeof head) && decode(head, placeable);
    std::uint32_t first = platform::load_u32(head);
    // A plain WMF needs its first 16-bit word (the type) below 3 and its second (the header size)
    // equal to 9.
    bool plain = got >= 4 && (first >> 16) == 9 && (first & 0xFFFF) < 3;
    if (!has_placeable && !plain) return IPE_NOWMF;

    std::uint64_t start = has_placeable ? kPlaceableBytes : 0;
    const std::int64_t size_of_file = f.size();
    if (size_of_file < 0) return IPE_NOWMF;
    const auto size = static_cast<std::uint64_t>(size_of_file);
    // An empty remainder is refused, and so is one too large for the UINT size that
    // SetMetaFileBitsEx takes.
    if (size <= start || size - start > std::numeric_limits<UINT>::max()) return IPE_NOWMF;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(size - start));
    if (!f.seek(start) || f.read_full(bits.data(), bits.size()) != static_cast<long>(bits.size()))
        return IPE_NOWMF;
    HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(bits.size()), bits.data());
    if (!mf) return IPE_NOWMF;
    // The metafile is deleted when close fails, so the error return leaves no handle behind.
    if (!f.close()) {
        DeleteMetaFile(mf);
        return IPE_CLOSE;
    }
    // info is filled only when a placeable header was read; otherwise it is left untouched.
    if (has_placeable && info) to_info(placeable, *info);
    return mirv::result_of(mf);
}

}  // namespace

IPRESULT mirv::qt::wmf_to_metafile(const char* fileName, IPPICTUREINFO* info) {
    return mirv::guarded<IPRESULT>(IPE_NOWMF, [&] {
        platform::ui::WaitCursor wait;
        return read_wmf(fileName, info);
    });
}
