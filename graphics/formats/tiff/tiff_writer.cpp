// ipDib2Tif: packed DIBs as TIFF files, one strip after another: 1-bit
// DIBs bilevel, 4- and 8-bit ones with their colour map (or as gray levels
// with IP_QUIET), 24-bit ones (and 16- and 32-bit ones, whose pixels are
// converted) as 8-bit RGB. The file is written beside its target and takes
// its place only when complete.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "dib/packed_dib.h"
#include "formats/bmp/bitfields.h"
#include "frame/guard.h"
#include "frame/handles.h"
#include "frame/progress_scope.h"
#include "mirv32.h"
#include "platform/msgbox.h"
#include "platform/output_file.h"
#include "progress/progress.h"
#include "tiff_client.h"
#include "tiff_compression.h"
#include "tiff_half/tiff_half.h"

namespace {

namespace tiff = mirv::tiff;
namespace dib = mirv::dib;

using TiffHandle = std::unique_ptr<TIFF, tiff::Closer>;

bool writable_depth(unsigned bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}
bool converted(unsigned bits) { return bits == 16 || bits == 32; }

// The depth the file gets: 16 and 32 bits become 24.
unsigned file_bits(unsigned bits) { return converted(bits) ? 24 : bits; }

std::uint64_t file_row_bytes(const BITMAPINFOHEADER& h) {
    return (std::uint64_t(h.biWidth) * file_bits(h.biBitCount) + 7) / 8;
}

bool set_group3(TIFF* t) {
    return TIFFSetField(t, TIFFTAG_GROUP3OPTIONS, 0) &&
           TIFFSetField(t, TIFFTAG_FAXMODE, FAXMODE_CLASSF) &&
           TIFFSetField(t, TIFFTAG_FILLORDER, FILLORDER_LSB2MSB) &&
           TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
}

// The tags before the photometric choice; false when one cannot be set.
bool set_tags(TIFF* t, const BITMAPINFOHEADER& h, std::uint16_t compression) {
    const unsigned bits = file_bits(h.biBitCount);
    const std::uint64_t row_bytes = file_row_bytes(h);
    const bool group3 = compression == COMPRESSION_CCITTFAX3;
    const std::uint64_t strip_rows =
        group3 ? std::uint64_t(h.biHeight) : std::max<std::uint64_t>(1, 32767 / row_bytes);
    return TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(h.biWidth)) &&
           TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(h.biHeight)) &&
           TIFFSetField(t, TIFFTAG_COMPRESSION, compression) && (!group3 || set_group3(t)) &&
           TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bits == 24 ? 8 : bits) &&
           TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, bits == 24 ? 3 : 1) &&
           TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
           TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK) &&
           TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, std::uint32_t(strip_rows)) &&
           TIFFSetField(t, TIFFTAG_XRESOLUTION, double(h.biXPelsPerMeter) * 0.0254) &&
           TIFFSetField(t, TIFFTAG_YRESOLUTION, double(h.biYPelsPerMeter) * 0.0254);
}

bool set_colour_map(TIFF* t, const dib::LockedDib& d) {
    const unsigned bits = d.header().biBitCount;
    const std::size_t entries = std::size_t{1} << bits;
    std::vector<std::uint16_t> red(entries), green(entries), blue(entries);
    const unsigned used = std::min<unsigned>(dib::colour_count(d.header()), unsigned(entries));
    for (unsigned i = 0; i < used; ++i) {
        red[i] = std::uint16_t(d.colours()[i].rgbRed * 256);
        green[i] = std::uint16_t(d.colours()[i].rgbGreen * 256);
        blue[i] = std::uint16_t(d.colours()[i].rgbBlue * 256);
    }
    return TIFFSetField(t, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
}

// 24 bits RGB; 1 bit black-is-zero when entry 0 has no blue, else
// white-is-zero; other depths a palette. IP_QUIET asks for gray levels
// (a colour map set stays in the file).
bool set_photometric(TIFF* t, const dib::LockedDib& d, DWORD flags) {
    const unsigned bits = file_bits(d.header().biBitCount);
    std::uint16_t photometric = PHOTOMETRIC_RGB;
    if (bits == 1) {
        const bool black_first = dib::colour_count(d.header()) == 0 || d.colours()[0].rgbBlue == 0;
        photometric = black_first ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_MINISWHITE;
    } else if (bits != 24) {
        photometric = PHOTOMETRIC_PALETTE;
        if (!set_colour_map(t, d)) return false;
    }
    if (flags & IP_QUIET) photometric = PHOTOMETRIC_MINISBLACK;
    return TIFFSetField(t, TIFFTAG_PHOTOMETRIC, photometric) == 1;
}

// DIB row `y` from the bottom as the file stores it.
void file_row(const dib::LockedDib& d, std::uint32_t y, std::uint8_t* out) {
    const BITMAPINFOHEADER& h = d.header();
    const std::uint64_t stride = dib::row_bytes(h.biWidth, h.biBitCount);
    const std::uint8_t* in = d.pixels() + std::uint64_t{y} * stride;
    const auto width = static_cast<std::size_t>(h.biWidth);
    if (converted(h.biBitCount)) {
        mirv::bmp::to_24_bits(in, stride, h.biBitCount, mirv::bmp::default_masks(h.biBitCount), out,
                              0, width, 1);
        in = out;
    }
    if (file_bits(h.biBitCount) == 24) {
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t blue = in[3 * x], green = in[3 * x + 1], red = in[3 * x + 2];
            out[3 * x] = red;
            out[3 * x + 1] = green;
            out[3 * x + 2] = blue;
        }
        return;
    }
    std::memcpy(out, in, static_cast<std::size_t>(file_row_bytes(h)));
}

// Every row, top first; false when the user cancelled. A row libtiff cannot
// write gives code 14.
int write_rows(TIFF* t, const dib::LockedDib& d, std::uint8_t* row, bool& cancelled) {
    const auto height = static_cast<std::uint32_t>(d.header().biHeight);
    for (std::uint32_t n = 0; n < height; ++n) {
        if (mirv::progress::step(static_cast<int>(std::uint64_t{n} * 100 / height))) {
            cancelled = true;
            return 0;
        }
        file_row(d, height - 1 - n, row);
        if (TIFFWriteScanline(t, row, n, 0) < 0) return IPE_MEMORY;
    }
    return 0;
}

void report_no_memory() {
    platform::message_box(nullptr, "Zu wenig Speicher !", "Fehler", MB_OK | MB_ICONERROR);
}

int write_tiff(const char* fileName, DWORD flags, HGLOBAL block) {
    if (!block) return IPE_MEMORY;
    dib::LockedDib d(block);
    const BITMAPINFOHEADER& h = d.header();
    if (!d.valid() || !writable_depth(h.biBitCount) || h.biWidth <= 0 || h.biHeight <= 0)
        return IPE_NOTIFF;
    if (!fileName) return IPE_OPEN;
    platform::OutputFile out(fileName);
    if (!out.is_open()) return IPE_OPEN;
    TiffHandle t(tiff::open_file(out.file(), fileName, "w"));
    if (!t) return IPE_OPEN;
    const std::uint16_t compression = tiff::tiff_compression(flags, file_bits(h.biBitCount));
    if (!set_tags(t.get(), h, compression) || !set_photometric(t.get(), d, flags))
        return IPE_NOTIFF;

    // Room for the converted 24-bit row too.
    const std::size_t row_size =
        static_cast<std::size_t>(std::max(file_row_bytes(h), dib::row_bytes(h.biWidth, 24)));
    std::unique_ptr<std::uint8_t, decltype(&std::free)> row(
        static_cast<std::uint8_t*>(std::malloc(row_size)), &std::free);
    if (!row) {
        report_no_memory();
        return 0;
    }
    bool cancelled = false;
    if (int e = write_rows(t.get(), d, row.get(), cancelled)) return e;
    // A cancelled export leaves the old file as it was, and is no error.
    if (cancelled) return 0;
    const bool flushed = TIFFFlush(t.get()) == 1;
    t.reset();
    if (!flushed) return IPE_WRITE;
    return out.commit() ? 0 : IPE_WRITE;
}

}  // namespace

int mirv::tiff::dib_to_tif(const char* fileName, DWORD flags, IPCALLBACK callback, HGLOBAL dib) {
    int r = mirv::guarded(IPE_NOTIFF, [&] {
        mirv::ProgressScope scope(flags, callback);
        if (scope.error()) return scope.error();
        return write_tiff(fileName, flags, dib);
    });
    return mirv::export_failure(r, flags);
}
