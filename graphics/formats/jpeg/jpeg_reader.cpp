// ipJpg2Dib: a JPEG file into a packed DIB: 8 bits with the library's
// colour quantisation to 256 colours (or a gray ramp), 24 bits when the
// caller keeps full colour with flag 0x8000.
#include <cstdint>

#include "dib/packed_dib.h"
#include "frame/guard.h"
#include "frame/handles.h"
#include "frame/library_state.h"
#include "frame/progress_scope.h"
#include "jpeg_density.h"
#include "jpeg_file_source.h"
#include "jpeg_messages.h"
#include "jpeg_rows.h"
#include "mirv32.h"
#include "platform/file.h"
#include "progress/progress.h"

namespace {

namespace jpeg = mirv::jpeg;
using platform::File;

constexpr DWORD kFullColour = 0x8000;
// However well a JPEG file is coded, no DIB comes out of it larger than
// this beyond 1024 times the file's size; a header asking for more is
// refused before anything is allocated.
constexpr std::uint64_t kSlackBytes = 16u << 20;
// Progressive files of more scans than this take ages for nothing.
constexpr int kMaxScans = 500;
// The most memory the library may ask for beyond what it holds; past it
// the library asks for backing store, which does not exist here.
constexpr long kLibraryMemory = 1L << 30;

// How the decoded samples become DIB rows.
enum class Output { indexed, bgr, cmyk };

// Everything the decoding touches. It lives in the converter's frame, so
// that a fatal library error, which jumps back into decode(), leaves
// nothing there to destroy.
struct Decoder {
    jpeg_decompress_struct info{};
    jpeg::ErrorManager errors{};
    jpeg::FileSource source{};
    jpeg_progress_mgr progress{};
    DWORD flags = 0;
    std::uint64_t file_size = 0;
    Output output = Output::indexed;
    HGLOBAL dib = nullptr;
    std::uint8_t* base = nullptr;  // the DIB, locked
    std::uint64_t stride = 0;

    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() {
        jpeg_destroy_decompress(&info);
        if (!dib) return;
        if (base) GlobalUnlock(dib);
        GlobalFree(dib);
    }
    HGLOBAL release() {
        GlobalUnlock(dib);
        base = nullptr;
        HGLOBAL out = dib;
        dib = nullptr;
        return out;
    }
};

void limit_scans(j_common_ptr info) {
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->input_scan_number > kMaxScans) jpeg::fail(info, "Too many scans in the JPEG file");
}

// Chooses the output colours; false for colour spaces no DIB can hold.
bool choose_output(Decoder& d) {
    jpeg_decompress_struct& info = d.info;
    switch (info.jpeg_color_space) {
        case JCS_CMYK:
        case JCS_YCCK:
            info.out_color_space = JCS_CMYK;
            d.output = Output::cmyk;
            return true;
        case JCS_RGB:
        case JCS_YCbCr:
            info.out_color_space = JCS_EXT_BGR;
            d.output = Output::bgr;
            break;
        case JCS_GRAYSCALE: d.output = Output::indexed; break;
        default: return false;
    }
    if (!(d.flags & kFullColour)) {
        if (info.jpeg_color_space != JCS_GRAYSCALE) info.out_color_space = JCS_RGB;
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = 256;
        d.output = Output::indexed;
    }
    return true;
}

int expected_components(Output o) { return o == Output::cmyk ? 4 : o == Output::bgr ? 3 : 1; }

BITMAPINFOHEADER dib_header(const jpeg_decompress_struct& info, unsigned bits) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = static_cast<LONG>(info.output_width);
    h.biHeight = static_cast<LONG>(info.output_height);
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(mirv::dib::image_bytes(h));
    jpeg::PixelsPerMetre ppm =
        jpeg::pixels_per_metre({info.density_unit, info.X_density, info.Y_density});
    h.biXPelsPerMeter = ppm.x;
    h.biYPelsPerMeter = ppm.y;
    return h;
}

// Checks the size against the file and allocates the DIB; 0 or a code.
int allocate_dib(Decoder& d) {
    const unsigned bits = d.output == Output::indexed ? 8 : 24;
    d.stride = mirv::dib::row_bytes(d.info.output_width, bits);
    const std::uint64_t pixels = d.stride * d.info.output_height;
    if (d.stride == 0 || pixels > kSlackBytes + 1024 * d.file_size) return IPE_EOF;
    BITMAPINFOHEADER h = dib_header(d.info, bits);
    d.dib = mirv::dib::allocate(h);
    if (!d.dib) return IPE_MEMORY;
    d.base = static_cast<std::uint8_t*>(GlobalLock(d.dib));
    return d.base ? 0 : IPE_MEMORY;
}

// The quantiser's colour map, black beyond its colours; a gray ramp for
// gray output without one.
void fill_colour_table(const jpeg_decompress_struct& info, RGBQUAD* table) {
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<BYTE>(i);
        table[i] = {level, level, level, 0};
    }
    if (!info.quantize_colors || !info.colormap) return;
    const bool colour = info.out_color_components == 3;
    for (int i = 0; i < 256; ++i) {
        if (i >= info.actual_number_of_colors) {
            table[i] = {0, 0, 0, 0};
            continue;
        }
        const BYTE red = info.colormap[0][i];
        table[i] = colour ? RGBQUAD{info.colormap[2][i], info.colormap[1][i], red, 0}
                          : RGBQUAD{red, red, red, 0};
    }
}

// Reads the rows from the top into the DIB's rows from the bottom; 0 or
// IPE_CANCELLED.
int read_rows(Decoder& d, std::uint8_t* pixels) {
    jpeg_decompress_struct& info = d.info;
    JSAMPARRAY cmyk_row = nullptr;
    if (d.output == Output::cmyk)
        cmyk_row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * 4, 1);
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        const JDIMENSION k = info.output_scanline;
        if (mirv::progress::step(static_cast<int>(std::uint64_t{k} * 100 / info.output_height)))
            return IPE_CANCELLED;
        std::uint8_t* row = pixels + (info.output_height - 1 - k) * d.stride;
        JSAMPROW target = cmyk_row ? cmyk_row[0] : row;
        if (jpeg_read_scanlines(&info, &target, 1) != 1) return IPE_EOF;
        if (cmyk_row) jpeg::cmyk_to_bgr(cmyk_row[0], info.output_width, inverted, row);
    }
    return 0;
}

// The decoding itself; a fatal library error comes back here through the
// jump and leaves its code. Nothing in this frame or the frames below it
// needs destroying.
int decode(Decoder& d) {
    if (setjmp(d.errors.jump)) return jpeg::code_of_fatal(d.errors.fatal_code);
    jpeg_decompress_struct& info = d.info;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kLibraryMemory;
    d.progress.progress_monitor = limit_scans;
    info.progress = &d.progress;
    jpeg::attach(&info, d.source, *d.source.file);
    jpeg_read_header(&info, TRUE);
    if (!choose_output(d))
        jpeg::fail(reinterpret_cast<j_common_ptr>(&info), "Unsupported JPEG colour space");
    jpeg_calc_output_dimensions(&info);
    if (info.output_components != expected_components(d.output)) return IPE_CONVERT;
    if (int e = allocate_dib(d)) return e;
    jpeg_start_decompress(&info);
    auto* table = reinterpret_cast<RGBQUAD*>(d.base + sizeof(BITMAPINFOHEADER));
    std::uint8_t* pixels = d.base + sizeof(BITMAPINFOHEADER);
    if (d.output == Output::indexed) {
        fill_colour_table(info, table);
        pixels += 256 * sizeof(RGBQUAD);
    }
    if (int e = read_rows(d, pixels)) {
        jpeg_abort_decompress(&info);
        return e;
    }
    jpeg_finish_decompress(&info);
    return 0;
}

IPRESULT read_jpeg(const char* fileName, DWORD flags) {
    File f = fileName ? File::open_existing(fileName) : File();
    if (!f.is_open()) return IPE_OPEN;
    const std::int64_t size = f.size();
    if (size < 0) return IPE_READ;
    Decoder d;
    d.flags = flags;
    d.file_size = static_cast<std::uint64_t>(size);
    d.source.file = &f;
    jpeg::attach(d.errors, mirv::library_state().quiet);
    d.info.err = &d.errors.pub;
    if (int e = decode(d)) return e;
    return mirv::result_of(d.release());
}

}  // namespace

extern "C" IPRESULT ipJpg2Dib(const char* fileName, DWORD flags, IPCALLBACK callback) {
    IPRESULT r = mirv::guarded<IPRESULT>(IPE_CONVERT, [&]() -> IPRESULT {
        mirv::ProgressScope scope(flags, callback);
        if (scope.error()) return scope.error();
        return read_jpeg(fileName, flags);
    });
    return mirv::is_error(r) ? mirv::import_failure(static_cast<int>(r), flags) : r;
}
