// ipMeta2Wmf (the Qt half's part): a metafile behind a placeable header
// into a WMF file.
#include <vector>

#include "frame/guard.h"
#include "frame/handles.h"
#include "mirv32.h"
#include "placeable.h"
#include "platform/file.h"
#include "platform/gdi/metafile.h"
#include "platform/output_file.h"
#include "platform/ui/wait_cursor.h"
#include "qt_half/qt_calls.h"
#include "window_box.h"

namespace {

using namespace mirv::wmf;

// Writes the placeable header and then the metafile bits through OutputFile, and commits only when
// everything succeeded.
int write_wmf(const char* fileName, HMETAFILE metafile, const IPPICTUREINFO* info) {
    if (!fileName) return IPE_OPEN;
    platform::OutputFile out(fileName);
    if (!out.is_open()) return IPE_OPEN;
    platform::File& f = out.file();
    Placeable box;
    // An inch of 0 in info means it carries no box. The box is then taken from the metafile's
    // window records, at 254 units per inch.
    if (info && info->inch != 0) {
        box = from_info(*info);
    } else {
        box = window_box(metafile);
        box.inch = 254;
    }
    std::uint8_t head[kPlaceableBytes];
    encode(box, head);
    int result = 0;
    bool header_written = f.write_all(head, sizeof head);
    // The first call, with a null buffer, only asks for the size; 0 means the bits are
    // unavailable.
    UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
    if (size == 0) {
        result = IPE_MEMORY;
    } else {
        std::vector<std::uint8_t> bits(size);
        // IPE_WRITE results when the second fetch returns another size or either write failed. The
        // header write is checked only here, after the bits.
        if (GetMetaFileBitsEx(metafile, size, bits.data()) != size ||
            !f.write_all(bits.data(), size) || !header_written)
            result = IPE_WRITE;
    }
    // A failed write leaves any old file of the name as it was.
    if (result != 0) return result;
    return out.commit() ? 0 : IPE_CLOSE;
}

}  // namespace

int mirv::qt::metafile_to_wmf(const char* fileName, HMETAFILE metafile, const IPPICTUREINFO* info) {
    // The write runs under mirv::guarded with IPE_WRITE as its fallback and a wait cursor for its
    // duration.
    return mirv::guarded(IPE_WRITE, [&] {
        platform::ui::WaitCursor wait;
        return write_wmf(fileName, metafile, info);
    });
}
