// ipDib2Jpg: a packed DIB of 1, 4, 8, 16, 24 or 32 bits into a baseline
// (or, at the lowest qualities, extended) JPEG file of three colours. The
// file takes its name only when complete: a failed or cancelled export
// leaves an old file of the name as it was.
#include <cstdint>

#include "dib/packed_dib.h"
#include "frame/guard.h"
#include "frame/handles.h"
#include "frame/library_state.h"
#include "frame/progress_scope.h"
#include "jpeg_density.h"
#include "jpeg_file_destination.h"
#include "jpeg_messages.h"
#include "jpeg_rows.h"
#include "mirv32.h"
#include "platform/output_file.h"
#include "progress/progress.h"

namespace {

namespace jpeg = mirv::jpeg;

// Everything the coding touches. It lives in the converter's frame, so
// that a fatal library error, which jumps back into encode(), leaves
// nothing there to destroy.
struct Encoder {
    jpeg_compress_struct info{};
    jpeg::ErrorManager errors{};
    jpeg::FileDestination destination{};
    DWORD flags = 0;
    const mirv::dib::LockedDib* dib = nullptr;
    jpeg::RowSource rows{};
    bool cancelled = false;

    Encoder() = default;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder() { jpeg_destroy_compress(&info); }
};

void set_parameters(Encoder& e) {
    jpeg_compress_struct& info = e.info;
    const BITMAPINFOHEADER& h = e.dib->header();
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    info.data_precision = 8;
    info.image_width = static_cast<JDIMENSION>(h.biWidth);
    info.image_height = static_cast<JDIMENSION>(h.biHeight);
    jpeg::Density d = jpeg::density_of({h.biXPelsPerMeter, h.biYPelsPerMeter});
    info.density_unit = d.unit;
    info.X_density = d.x;
    info.Y_density = d.y;
    info.optimize_coding = (e.flags & IP_OPTIONS) ? TRUE : FALSE;
    jpeg_default_colorspace(&info);
    jpeg_set_quality(&info, jpeg::quality_of(e.flags), FALSE);
}

// Writes the rows from the top, which are the DIB's from the bottom, until
// all are written or the user stops.
void write_rows(Encoder& e) {
    jpeg_compress_struct& info = e.info;
    const std::uint64_t stride = mirv::dib::row_bytes(e.dib->header().biWidth, e.rows.bits);
    JSAMPARRAY buffer = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                  JPOOL_IMAGE, info.image_width * 3 + 4, 1);
    const std::uint8_t* pixels = e.dib->pixels();
    while (info.next_scanline < info.image_height) {
        const JDIMENSION k = info.next_scanline;
        if (mirv::progress::step(static_cast<int>(std::uint64_t{k} * 100 / info.image_height))) {
            e.cancelled = true;
            return;
        }
        const std::uint8_t* row = pixels + (info.image_height - 1 - k) * stride;
        jpeg::to_bgr(e.rows, row, info.image_width, buffer[0]);
        jpeg_write_scanlines(&info, buffer, 1);
    }
}

// The coding itself; a fatal library error comes back here through the
// jump and leaves its code. Nothing in this frame or the frames below it
// needs destroying.
int encode(Encoder& e, platform::File& file) {
    if (setjmp(e.errors.jump)) return jpeg::code_of_fatal(e.errors.fatal_code);
    jpeg_compress_struct& info = e.info;
    jpeg_create_compress(&info);
    jpeg::attach(&info, e.destination, file);
    set_parameters(e);
    jpeg_start_compress(&info, TRUE);
    write_rows(e);
    if (e.cancelled)
        jpeg_abort_compress(&info);
    else
        jpeg_finish_compress(&info);
    return 0;
}

int write_jpeg(const char* fileName, DWORD flags, HGLOBAL handle) {
    if (!handle) return IPE_CONVERT;
    mirv::dib::LockedDib dib(handle);
    if (!dib.valid() || !jpeg::writable_depth(dib.header().biBitCount)) return IPE_CONVERT;
    if (!fileName) return IPE_OPEN;
    platform::OutputFile out(fileName);
    if (!out.is_open()) return IPE_OPEN;
    Encoder e;
    e.flags = flags;
    e.dib = &dib;
    e.rows = {dib.header().biBitCount, dib.colours(), mirv::dib::colour_count(dib.header())};
    jpeg::attach(e.errors, mirv::library_state().quiet);
    e.info.err = &e.errors.pub;
    if (int code = encode(e, out.file())) return code;
    // A stopped export is no failure, but it replaces nothing.
    if (e.cancelled) return 0;
    return out.commit() ? 0 : IPE_WRITE;
}

}  // namespace

extern "C" int ipDib2Jpg(const char* fileName, DWORD flags, IPCALLBACK callback, HGLOBAL dib) {
    int r = mirv::guarded(IPE_CONVERT, [&] {
        mirv::ProgressScope scope(flags, callback);
        if (scope.error()) return scope.error();
        return write_jpeg(fileName, flags, dib);
    });
    return mirv::export_failure(r, flags);
}
