#include "tiff_layout.h"

#include <cmath>

#include "dib/packed_dib.h"
#include "mirv32.h"

namespace mirv::tiff {

namespace {

// Beyond a slack for small files, no coding makes more than 4096 bytes of
// samples of one byte of the file (LZW stays below, Deflate and PackBits
// far below, a fax row needs a bit or more); a picture claiming more is a
// lie.
constexpr std::uint64_t kCodingRatio = 4096;
constexpr std::uint64_t kSlackBytes = 16u << 20;

template <class T>
T field_or(TIFF* t, ttag_t tag, T fallback) {
    T value{};
    return TIFFGetField(t, tag, &value) == 1 ? value : fallback;
}

void read_colour_map(TIFF* t, Tags& tags) {
    if (tags.photometric != PHOTOMETRIC_PALETTE || tags.bits_per_sample > 16) return;
    std::uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
    if (TIFFGetField(t, TIFFTAG_COLORMAP, &r, &g, &b) != 1 || !r || !g || !b) return;
    // libtiff holds 2^BitsPerSample entries of each.
    const std::size_t entries = std::size_t{1} << tags.bits_per_sample;
    tags.red.assign(r, r + entries);
    tags.green.assign(g, g + entries);
    tags.blue.assign(b, b + entries);
}

bool depth_of_dib(unsigned bits) { return bits == 1 || bits == 4 || bits == 8; }

// Whether the library's own row copies convert the picture meaningfully:
// 8-bit RGB, and bilevel, gray and palette pictures whose samples make a
// DIB depth, uncompressed by a JPEG codec and without alpha samples.
bool rows_convert(const Tags& tags) {
    if (tags.compression == COMPRESSION_OJPEG || tags.compression == COMPRESSION_JPEG) return false;
    if (tags.extra_samples != 0) return false;
    if (tags.photometric == PHOTOMETRIC_RGB) return tags.bits_per_sample == 8 && tags.samples == 3;
    if (tags.photometric > PHOTOMETRIC_PALETTE) return false;
    const unsigned bits = unsigned{tags.bits_per_sample} * tags.samples;
    return tags.bits_per_sample <= 8 && depth_of_dib(bits);
}

}  // namespace

int read_tags(TIFF* t, Tags& out) {
    Tags tags;
    if (TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &tags.width) != 1 ||
        TIFFGetField(t, TIFFTAG_IMAGELENGTH, &tags.height) != 1)
        return IPE_NOTIFF;
    tags.bits_per_sample = field_or<std::uint16_t>(t, TIFFTAG_BITSPERSAMPLE, 1);
    tags.photometric = field_or<std::uint16_t>(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    tags.planar = field_or<std::uint16_t>(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    tags.samples = field_or<std::uint16_t>(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    tags.compression = field_or<std::uint16_t>(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    tags.x_resolution = field_or<float>(t, TIFFTAG_XRESOLUTION, 300.0f);
    tags.y_resolution = field_or<float>(t, TIFFTAG_YRESOLUTION, 300.0f);
    tags.resolution_unit = field_or<std::uint16_t>(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    std::uint16_t extra = 0;
    std::uint16_t* kinds = nullptr;
    if (TIFFGetField(t, TIFFTAG_EXTRASAMPLES, &extra, &kinds) == 1) tags.extra_samples = extra;
    tags.tiled = TIFFIsTiled(t) != 0;
    if (tags.tiled) {
        tags.tile_width = field_or<std::uint32_t>(t, TIFFTAG_TILEWIDTH, 0);
        tags.tile_length = field_or<std::uint32_t>(t, TIFFTAG_TILELENGTH, 0);
        if (tags.tile_width == 0 || tags.tile_length == 0) return IPE_NOTIFF;
    }
    if (tags.width == 0 || tags.height == 0 || tags.samples == 0 || tags.bits_per_sample == 0)
        return IPE_NOTIFF;
    read_colour_map(t, tags);
    out = std::move(tags);
    return 0;
}

int layout_of(TIFF* t, const Tags& tags, Layout& out) {
    Layout l;
    if (rows_convert(tags)) {
        l.path = PixelPath::rows;
        l.dib_bits = tags.photometric == PHOTOMETRIC_RGB
                         ? 24
                         : unsigned{tags.bits_per_sample} * tags.samples;
        l.planes = tags.planar == PLANARCONFIG_SEPARATE ? tags.samples : 1;
    } else {
        char why[1024] = {};
        if (!TIFFRGBAImageOK(t, why)) return IPE_TIFFFORMAT;
        l.path = PixelPath::rgba;
        l.dib_bits = 24;
    }
    l.colours = l.dib_bits == 24 ? 0 : 1u << l.dib_bits;
    l.stride = dib::row_bytes(tags.width, l.dib_bits);
    out = l;
    return 0;
}

int check_size(const Tags& tags, const Layout& l, std::uint64_t file_size) {
    if (l.stride == 0 || l.stride * tags.height > dib::kMaxPixelBytes) return IPE_MEMORY;
    // The samples the file must hold: at least every pixel's bits. The DIB
    // bound keeps width x height below 2^33 and samples x bits below 2^32.
    const std::uint64_t pixel_bits = std::uint64_t{tags.bits_per_sample} * tags.samples;
    const std::uint64_t sample_bytes = std::uint64_t{tags.width} * tags.height / 8 * pixel_bits;
    if (sample_bytes > kSlackBytes + kCodingRatio * file_size) return IPE_EOF;
    return 0;
}

LONG pixels_per_metre(float resolution, std::uint16_t unit) {
    const double per_metre =
        unit == RESUNIT_INCH ? resolution * 39.37007874015748 : resolution * 100.0;
    if (!(per_metre > 0)) return 0;
    if (per_metre >= 2147483647.0) return 2147483647;
    return static_cast<LONG>(per_metre);
}

BITMAPINFOHEADER dib_header(const Tags& tags, const Layout& l) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = static_cast<LONG>(tags.width);
    h.biHeight = static_cast<LONG>(tags.height);
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(l.dib_bits);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(l.stride * tags.height);
    h.biXPelsPerMeter = pixels_per_metre(tags.x_resolution, tags.resolution_unit);
    h.biYPelsPerMeter = pixels_per_metre(tags.y_resolution, tags.resolution_unit);
    return h;
}

void fill_colour_table(const Tags& tags, const Layout& l, RGBQUAD* table) {
    const bool mapped = tags.photometric == PHOTOMETRIC_PALETTE && !tags.red.empty();
    for (unsigned i = 0; i < l.colours; ++i) {
        if (mapped) {
            // The map holds 2^BitsPerSample entries; a deeper pixel made of
            // several samples finds none beyond them.
            if (i < tags.red.size())
                table[i] = {static_cast<BYTE>(tags.blue[i] / 256),
                            static_cast<BYTE>(tags.green[i] / 256),
                            static_cast<BYTE>(tags.red[i] / 256), 0};
        } else if (l.dib_bits == 1) {
            table[i] = i == 0 ? RGBQUAD{0, 0, 0, 0} : RGBQUAD{255, 255, 255, 255};
        } else {
            const auto g = static_cast<BYTE>(i << (8 - l.dib_bits));
            table[i] = {g, g, g, 0};
        }
    }
    if (tags.photometric != PHOTOMETRIC_MINISWHITE) return;
    for (unsigned i = 0; i < l.colours; ++i)
        table[i] = {static_cast<BYTE>(255 - table[i].rgbBlue),
                    static_cast<BYTE>(255 - table[i].rgbGreen),
                    static_cast<BYTE>(255 - table[i].rgbRed), 0};
}

}  // namespace mirv::tiff
