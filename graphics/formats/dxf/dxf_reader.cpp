// ipDxf2Meta: an ASCII DXF drawing into a metafile. A drawing without
// usable extents is read twice: once to find where its entities lie, once
// to record them mapped onto those bounds.
#include <algorithm>
#include <cstring>
#include <optional>

#include "dxf_converter.h"
#include "dxf_entities.h"
#include "dxf_names.h"
#include "dxf_sections.h"
#include "frame/byte_reader.h"
#include "frame/guard.h"
#include "frame/handles.h"
#include "frame/progress_scope.h"
#include "mirv32.h"
#include "platform/file.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/objects.h"
#include "qt_half/qt_calls.h"

namespace {

using namespace mirv::dxf;

// A metafile being recorded, with the null brush selected; deleted unless
// it was closed into a handle.
class Recording {
public:
    Recording() : dc_(CreateMetaFileA(nullptr)) {
        if (dc_) previous_brush_ = SelectObject(dc_, GetStockObject(NULL_BRUSH));
    }
    ~Recording() {
        if (HMETAFILE mf = close()) DeleteMetaFile(mf);
    }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    HDC dc() const { return dc_; }
    HMETAFILE close() {
        if (!dc_) return nullptr;
        SelectObject(dc_, previous_brush_);
        HMETAFILE mf = CloseMetaFile(dc_);
        dc_ = nullptr;
        return mf;
    }

private:
    HDC dc_;
    HGDIOBJ previous_brush_ = nullptr;
};

void read_section(Converter& cv, Section s) {
    switch (s) {
        case kHeader: read_header(cv); break;
        case kTables: read_tables(cv); break;
        case kBlocks: read_blocks(cv); break;
        case kEntities:
            map_given_extents(cv);
            read_entities(cv, cv.file);
            break;
        case kNoSection: break;
    }
}

// The sections of the file, each read by its own reader; groups outside
// the known sections pass by.
void read_drawing(Converter& cv) {
    Group g;
    while (cv.error == 0 && cv.read(cv.file, g)) {
        if (g.code != 0 || keyword_of(g.text) != kSection) continue;
        if (!cv.read(cv.file, g) || g.code != 2) {
            if (cv.error == 0) cv.error = IPE_DXF;
            break;
        }
        read_section(cv, section_of(g.text));
    }
    // A drawing without entities still gets its box.
    map_given_extents(cv);
}

struct Pass {
    int error = 0;
    HMETAFILE metafile = nullptr;
    bool mapped = false;
    Extents extents;
    double scale = 0;
    Extents bounds;
};

Pass run_pass(platform::File& f, const Extents* given) {
    Pass out;
    if (!f.seek(0)) {
        out.error = IPE_READ;
        return out;
    }
    Recording recording;
    if (!recording.dc()) {
        out.error = IPE_MEMORY;
        return out;
    }
    mirv::ByteReader bytes(f);
    FileGroups groups(bytes);
    Converter cv(recording.dc(), groups, given);
    read_drawing(cv);
    out.error = cv.error;
    out.mapped = cv.drawer.has_mapping();
    out.extents = cv.drawer.extents();
    out.scale = cv.drawer.scale();
    out.bounds = cv.drawer.bounds().extents();
    if (out.error == 0) {
        out.metafile = recording.close();
        if (!out.metafile) out.error = IPE_MEMORY;
    }
    return out;
}

void fill_info(const Pass& p, IPPICTUREINFO& info) {
    std::memset(&info, 0, sizeof info);
    if (!p.mapped) return;
    // Logical X of the right edge and logical Y of the bottom edge, plus 1.
    info.right =
        static_cast<SHORT>(to_logical((p.extents.xmax - p.extents.xmin) * p.scale + 0.5) + 1);
    info.bottom =
        static_cast<SHORT>(to_logical((p.extents.ymax - p.extents.ymin) * p.scale + 0.5) + 1);
    info.inch = p.scale < 1 ? 0 : static_cast<WORD>(std::min(p.scale, 65535.0));
}

IPRESULT convert(const char* fileName, IPPICTUREINFO* info) {
    if (!fileName) return IPE_OPEN;
    platform::File f = platform::File::open_existing(fileName);
    if (!f.is_open()) return IPE_OPEN;
    Pass pass = run_pass(f, nullptr);
    if (pass.error == 0 && !pass.mapped) {
        DeleteMetaFile(pass.metafile);
        Extents bounds = pass.bounds;
        pass = run_pass(f, &bounds);
    }
    if (info) fill_info(pass, *info);
    if (!f.close() && pass.error == 0) pass.error = IPE_CLOSE;
    if (pass.error) {
        if (pass.metafile) DeleteMetaFile(pass.metafile);
        return pass.error;
    }
    return mirv::result_of(pass.metafile);
}

}  // namespace

IPRESULT mirv::qt::dxf_to_metafile(const char* fileName, DWORD flags, IPCALLBACK callback,
                                   IPPICTUREINFO* info) {
    IPRESULT r = mirv::guarded<IPRESULT>(IPE_DXF, [&]() -> IPRESULT {
        mirv::ProgressScope scope(flags, callback);
        if (scope.error()) return scope.error();
        return convert(fileName, info);
    });
    return mirv::is_error(r) ? mirv::import_failure(static_cast<int>(r), flags) : r;
}
