// ipPng2Dib: PNG files of every depth and colour type into packed DIBs of
// 1, 4, 8 or 24 bits.
//
// libpng reports errors by longjmp to the setjmp point in decode(). No
// object with a destructor may live in the frames it jumps over, so
// everything the decoder holds is in a plain ReadJob that the caller
// releases, whatever the outcome.
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "dib/packed_dib.h"
#include "frame/guard.h"
#include "frame/handles.h"
#include "frame/progress_scope.h"
#include "mirv32.h"
#include "platform/file.h"
#include "png_layout.h"
#include "png_rows.h"
#include "png_stream.h"
#include "progress/progress.h"

namespace {

namespace png = mirv::png;
namespace dib = mirv::dib;

constexpr png_alloc_size_t kLargestChunkAllocation = 1u << 20;

struct ReadJob {
    png::Stream stream;
    std::uint64_t file_size = 0;
    HGLOBAL dib = nullptr;             // the DIB being filled
    std::uint8_t* dib_base = nullptr;  // locked while it is filled
    std::uint8_t* staging = nullptr;   // malloc'd rows of libpng's output
};

void release(ReadJob& job, bool keep_dib) {
    std::free(job.staging);
    job.staging = nullptr;
    if (!job.dib) return;
    if (job.dib_base) GlobalUnlock(job.dib);
    job.dib_base = nullptr;
    if (!keep_dib) GlobalFree(job.dib);
    if (!keep_dib) job.dib = nullptr;
}

png::Header header_of(png_structp p, png_infop info) {
    png::Header h;
    png_uint_32 width = 0, height = 0;
    int interlace = 0, compression = 0, filter = 0;
    png_get_IHDR(p, info, &width, &height, &h.bit_depth, &h.colour_type, &interlace, &compression,
                 &filter);
    h.width = width;
    h.height = height;
    png_colorp palette = nullptr;
    if (png_get_PLTE(p, info, &palette, &h.palette_entries) == 0) h.palette_entries = 0;
    return h;
}

BITMAPINFOHEADER dib_header(const png::Layout& l) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = static_cast<LONG>(l.width);
    h.biHeight = static_cast<LONG>(l.height);
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(l.dib_bits);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(dib::row_bytes(l.width, l.dib_bits) * l.height);
    h.biClrUsed = l.colours;
    return h;
}

void fill_colour_table(png_structp p, png_infop info, const png::Layout& l, RGBQUAD* table) {
    png_colorp palette = nullptr;
    int entries = 0;
    if (l.palette) png_get_PLTE(p, info, &palette, &entries);
    for (unsigned i = 0; i < l.colours; ++i) {
        if (palette && i < static_cast<unsigned>(entries)) {
            table[i] = {palette[i].blue, palette[i].green, palette[i].red, 0};
        } else {
            const std::uint8_t g = png::gray_level(i, l.colours);
            table[i] = {g, g, g, 0};
        }
    }
}

// The transformations that make libpng deliver rows of at most 8 bits per
// sample, colours in DIB order, all passes merged; the number of passes.
int ask_for_dib_rows(png_structp p, const png::Header& h) {
    if (h.bit_depth == 16) png_set_strip_16(p);
    if (h.colour_type & PNG_COLOR_MASK_COLOR && h.colour_type != PNG_COLOR_TYPE_PALETTE)
        png_set_bgr(p);
    return png_set_interlace_handling(p);
}

int percent_of(std::uint32_t row, int pass, std::uint32_t height, int passes) {
    const std::uint64_t done = row + std::uint64_t{height} * static_cast<unsigned>(pass);
    return static_cast<int>(done * 100 / (std::uint64_t{height} * static_cast<unsigned>(passes)));
}

// Reads every pass into the DIB, libpng merging the passes. Rows that need
// converting are read into staging rows (one, or one per picture row when
// later passes add to them) and converted on the last pass.
int read_rows(png_structp p, const png::Layout& l, int passes, std::uint8_t* pixels,
              std::uint8_t* staging) {
    const std::uint64_t stride = dib::row_bytes(l.width, l.dib_bits);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::uint32_t i = 0; i < l.height; ++i) {
            if (mirv::progress::step(percent_of(i, pass, l.height, passes))) return IPE_CANCELLED;
            std::uint8_t* out = pixels + (l.height - 1 - i) * stride;
            if (l.form == png::RowForm::direct) {
                png_read_row(p, out, nullptr);
                continue;
            }
            std::uint8_t* in = staging + (passes > 1 ? i * l.source_row : 0);
            png_read_row(p, in, nullptr);
            if (pass == passes - 1) png::convert_row(l.form, in, l.source_row, out, l.width);
        }
    }
    return 0;
}

// The steps between the header and the last row. Called under setjmp: no
// local here may need destroying.
int read_picture(png_structp p, png_infop info, ReadJob& job) {
    // Limits beyond which no DIB could be made: at least 4 bytes a row of
    // at most kMaxPixelBytes; the width libpng's own maximum.
    png_set_user_limits(p, PNG_UINT_31_MAX, static_cast<png_uint_32>(dib::kMaxPixelBytes / 4));
    // Only IHDR, PLTE and IDAT make the DIB: every other chunk is skipped
    // unread, so that no length a chunk claims is ever allocated (libpng
    // would otherwise ask for a text chunk's whole length before reading
    // it); no chunk that is read may ask for more than 1 MiB (a palette
    // takes 768 bytes).
    png_set_keep_unknown_chunks(p, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_malloc_max(p, kLargestChunkAllocation);
    png_read_info(p, info);
    const png::Header h = header_of(p, info);
    png::Layout l;
    if (int e = png::layout_of(h, l)) return e;
    if (int e = png::check_size(h, l, job.file_size)) return e;

    const int passes = ask_for_dib_rows(p, h);
    png_read_update_info(p, info);
    if (png_get_rowbytes(p, info) != l.source_row) return IPE_NOPNG;

    const BITMAPINFOHEADER header = dib_header(l);
    job.dib = dib::allocate(header);
    if (job.dib) job.dib_base = static_cast<std::uint8_t*>(GlobalLock(job.dib));
    if (!job.dib_base) return IPE_MEMORY;
    auto* table = reinterpret_cast<RGBQUAD*>(job.dib_base + sizeof header);
    fill_colour_table(p, info, l, table);
    std::uint8_t* pixels = job.dib_base + sizeof header + 4 * std::size_t{l.colours};

    if (l.form != png::RowForm::direct) {
        job.staging = static_cast<std::uint8_t*>(
            std::malloc(static_cast<std::size_t>(l.source_row * (passes > 1 ? l.height : 1))));
        if (!job.staging) return IPE_MEMORY;
    }
    if (int e = read_rows(p, l, passes, pixels, job.staging)) return e;
    // An index beyond the palette would look up bytes that are no colour.
    if (l.palette && !png::indices_below(pixels, dib::row_bytes(l.width, l.dib_bits), l.height,
                                         l.width, l.dib_bits, l.colours))
        return IPE_NOPNG;
    return 0;
}

// The libpng structures and the setjmp point; 0 with job.dib filled, or a
// code.
int decode(ReadJob& job) {
    png_structp p = png::create_reader(job.stream);
    if (!p) return IPE_MEMORY;
    png_infop info = png_create_info_struct(p);
    png_infop end_info = png_create_info_struct(p);
    if (!info || !end_info) {
        png_destroy_read_struct(&p, &info, &end_info);
        return IPE_MEMORY;
    }
    int code;
    if (setjmp(png_jmpbuf(p)))
        code = IPE_NOPNG;
    else
        code = read_picture(p, info, job);
    png_destroy_read_struct(&p, &info, &end_info);
    return code;
}

IPRESULT read_png(const char* fileName) {
    platform::File f = fileName ? platform::File::open_existing(fileName) : platform::File();
    if (!f.is_open()) return IPE_OPEN;
    const std::int64_t size = f.size();
    if (size < 0) return IPE_OPEN;
    ReadJob job;
    job.stream.file = &f;
    job.file_size = static_cast<std::uint64_t>(size);
    const int code = decode(job);
    release(job, code == 0);
    return code ? IPRESULT{code} : mirv::result_of(job.dib);
}

}  // namespace

extern "C" IPRESULT ipPng2Dib(const char* fileName, DWORD flags, IPCALLBACK callback) {
    IPRESULT r = mirv::guarded<IPRESULT>(IPE_NOPNG, [&]() -> IPRESULT {
        mirv::ProgressScope scope(flags, callback);
        if (scope.error()) return scope.error();
        return read_png(fileName);
    });
    return mirv::is_error(r) ? mirv::import_failure(static_cast<int>(r), flags) : r;
}
