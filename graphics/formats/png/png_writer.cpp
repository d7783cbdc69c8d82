// ipDib2Png: packed DIBs of 1, 4 and 8 bits as interlaced palette PNG
// files, of 24 bits (and 16 and 32 bits, whose pixels are converted) as RGB
// files of 8 bits per sample.
//
// libpng reports errors by longjmp to the setjmp point in encode(); the
// frames it jumps over hold nothing that needs destroying.
#include <csetjmp>
#include <cstdlib>

#include "dib/packed_dib.h"
#include "formats/bmp/bitfields.h"
#include "frame/guard.h"
#include "frame/handles.h"
#include "frame/progress_scope.h"
#include "mirv32.h"
#include "platform/output_file.h"
#include "png_stream.h"
#include "progress/progress.h"

namespace {

namespace png = mirv::png;
namespace dib = mirv::dib;

struct WriteJob {
    png::Stream stream;
    const dib::LockedDib* dib = nullptr;
    std::uint8_t* row = nullptr;  // malloc'd: a 24-bit row of a 16- or 32-bit DIB
    bool cancelled = false;
};

bool indexed(unsigned bits) { return bits == 1 || bits == 4 || bits == 8; }
bool converted(unsigned bits) { return bits == 16 || bits == 32; }

void write_header(png_structp p, png_infop info, const dib::LockedDib& d) {
    const BITMAPINFOHEADER& h = d.header();
    const auto width = static_cast<png_uint_32>(h.biWidth);
    const auto height = static_cast<png_uint_32>(h.biHeight);
    png_set_compression_level(p, 9);
    if (indexed(h.biBitCount)) {
        png_set_IHDR(p, info, width, height, h.biBitCount, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // The table as the DIB holds it; entries beyond what the depth can
        // index have no use.
        unsigned count = dib::colour_count(h);
        if (count > (1u << h.biBitCount)) count = 1u << h.biBitCount;
        png_color palette[256];
        for (unsigned i = 0; i < count; ++i)
            palette[i] = {d.colours()[i].rgbRed, d.colours()[i].rgbGreen, d.colours()[i].rgbBlue};
        png_set_PLTE(p, info, palette, static_cast<int>(count));
    } else {
        png_set_IHDR(p, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_bgr(p);
    }
    png_write_info(p, info);
}

// Every pass of every row, bottom DIB row last; stops when the user asks.
void write_rows(png_structp p, WriteJob& job, int passes) {
    const BITMAPINFOHEADER& h = job.dib->header();
    const auto height = static_cast<std::uint32_t>(h.biHeight);
    const std::uint64_t stride = dib::row_bytes(h.biWidth, h.biBitCount);
    const std::uint64_t all = std::uint64_t{height} * static_cast<unsigned>(passes);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::uint32_t i = 0; i < height; ++i) {
            const std::uint64_t done = i + std::uint64_t{height} * static_cast<unsigned>(pass);
            if (mirv::progress::step(static_cast<int>(done * 100 / all))) {
                job.cancelled = true;
                return;
            }
            const std::uint8_t* row = job.dib->pixels() + (height - 1 - i) * stride;
            if (converted(h.biBitCount)) {
                mirv::bmp::to_24_bits(row, stride, h.biBitCount,
                                      mirv::bmp::default_masks(h.biBitCount), job.row, 0,
                                      static_cast<std::size_t>(h.biWidth), 1);
                row = job.row;
            }
            png_write_row(p, row);
        }
    }
}

// Called under setjmp: no local here may need destroying.
int write_picture(png_structp p, png_infop info, WriteJob& job) {
    write_header(p, info, *job.dib);
    const int passes = png_set_interlace_handling(p);
    write_rows(p, job, passes);
    if (!job.cancelled) png_write_end(p, info);
    return 0;
}

int encode(WriteJob& job) {
    png_structp p = png::create_writer(job.stream);
    if (!p) return IPE_MEMORY;
    png_infop info = png_create_info_struct(p);
    if (!info) {
        png_destroy_write_struct(&p, nullptr);
        return IPE_MEMORY;
    }
    int code;
    if (setjmp(png_jmpbuf(p)))
        code = job.stream.io_failed ? IPE_WRITE : IPE_NOPNG;
    else
        code = write_picture(p, info, job);
    png_destroy_write_struct(&p, &info);
    return code;
}

int write_png(const char* fileName, HGLOBAL block) {
    if (!block) return IPE_MEMORY;
    dib::LockedDib d(block);
    const unsigned bits = d.header().biBitCount;
    // Other depths (and damaged DIBs) make no PNG header.
    if (!d.valid() || !(indexed(bits) || bits == 24 || converted(bits))) return IPE_NOPNG;
    if (!fileName) return IPE_OPEN;
    platform::OutputFile out(fileName);
    if (!out.is_open()) return IPE_OPEN;
    WriteJob job;
    job.stream.file = &out.file();
    job.dib = &d;
    if (converted(bits)) {
        job.row = static_cast<std::uint8_t*>(
            std::malloc(static_cast<std::size_t>(dib::row_bytes(d.header().biWidth, 24))));
        if (!job.row) return IPE_MEMORY;
    }
    int code = encode(job);
    std::free(job.row);
    // A cancelled export writes nothing, and says so by no code.
    if (code || job.cancelled) return code;
    return out.commit() ? 0 : IPE_WRITE;
}

}  // namespace

extern "C" int ipDib2Png(const char* fileName, DWORD flags, IPCALLBACK callback, HGLOBAL dib) {
    int r = mirv::guarded(IPE_NOPNG, [&] {
        mirv::ProgressScope scope(flags, callback);
        if (scope.error()) return scope.error();
        return write_png(fileName, dib);
    });
    return mirv::export_failure(r, flags);
}
