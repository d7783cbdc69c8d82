/*
 * Builds small TIFF files for the tests through libtiff and reads their tags back. A TiffPicture
 * holds the tags to write and the raw stored rows, and picture() fills its main fields. write_tiff
 * sets each requested tag and then hands the rows to libtiff, either one row per strip or through
 * write_tiles as square tiles cut from the same rows. plane_row_bytes gives the stored row length
 * that both paths index by. read_back opens a written file and copies its tags into a ReadBack,
 * using libtiff's defaults where a tag may be absent.
 */
#pragma once
// TIFF files for the tests, written by libtiff with exactly the tags asked
// for, and the tags of a file read back.
#include <tiffio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tifftest {

using Bytes = std::vector<std::uint8_t>;

// One file to write: its tags and its raw rows. Left at their defaults, the fields give a 1 x 1,
// 8-bit, one-sample, uncompressed strip file with no photometric, resolution, colour map or
// extra-sample tags.
struct TiffPicture {
    std::uint32_t width = 1, height = 1;
    unsigned bits = 8, samples = 1;
    int photometric = -1;  // -1: no tag
    unsigned planar = PLANARCONFIG_CONTIG;
    unsigned compression = COMPRESSION_NONE;
    // The same value is set as both tile width and tile length, so write_tiles steps across and
    // down by it.
    std::uint32_t tile = 0;  // tile width and length; 0: one row per strip
    // Resolution tags; unit 0: none written.
    float x_resolution = 0, y_resolution = 0;
    // A nonzero unit is what makes write_tiff write both resolutions and the unit.
    unsigned unit = 0;
    // write_tiff splits this into three equal thirds, so its size must be three times the entry
    // count: 48 for a 4-bit picture.
    std::vector<std::uint16_t> colour_map;  // red, green, blue runs of 2^bits
    std::vector<std::uint16_t> extra;       // ExtraSamples kinds
    // Rows from the top as stored, one vector per plane (one for contiguous
    // samples), each row ceil(width * bits * samples-in-plane / 8) bytes.
    std::vector<Bytes> planes;
};

// Sets only size, depth, sample count, photometric, planar configuration and rows; tiles,
// compression, resolution, colour map and extra samples keep their defaults and are set on the
// result.
inline TiffPicture picture(std::uint32_t width, std::uint32_t height, unsigned bits,
                           unsigned samples, int photometric, unsigned planar = PLANARCONFIG_CONTIG,
                           std::vector<Bytes> planes = {}) {
    TiffPicture p;
    p.width = width;
    p.height = height;
    p.bits = bits;
    p.samples = samples;
    p.photometric = photometric;
    p.planar = planar;
    p.planes = std::move(planes);
    return p;
}

// Bytes in one stored row of one plane, rounded up. For 37 one-bit pixels it is (37 + 7) / 8 = 5;
// for 9 pixels of four 1-bit samples it is (36 + 7) / 8 = 5 contiguous and (9 + 7) / 8 = 2
// separate. The product is taken in 64 bits.
inline std::uint64_t plane_row_bytes(const TiffPicture& p) {
    const unsigned in_plane = p.planar == PLANARCONFIG_SEPARATE ? 1 : p.samples;
    return (std::uint64_t{p.width} * p.bits * in_plane + 7) / 8;
}

// Cuts every plane's rows into tiles, left to right, then top to bottom, one plane after another.
// It must run after the tile tags are set, because TIFFTileSize and TIFFTileRowSize are derived
// from them.
inline void write_tiles(TIFF* t, const TiffPicture& p, std::uint64_t row) {
    const tmsize_t size = TIFFTileSize(t);
    const tmsize_t tile_row = TIFFTileRowSize(t);
    Bytes tile(static_cast<std::size_t>(size));
    for (std::size_t plane = 0; plane < p.planes.size(); ++plane)
        for (std::uint32_t y = 0; y < p.height; y += p.tile)
            for (std::uint32_t x = 0; x < p.width; x += p.tile) {
                // Zeroing for each tile leaves the part of a right-hand or bottom tile that lies
                // beyond the picture as zero padding, not the previous tile's bytes.
                std::fill(tile.begin(), tile.end(), 0);
                // Byte offset of column x inside a stored row. It is exact when tile * bits *
                // samples is a multiple of 8, as with 16-wide tiles.
                const std::uint64_t first = std::uint64_t{x} * p.bits *
                                            (p.planar == PLANARCONFIG_SEPARATE ? 1 : p.samples) / 8;
                // Rows below the picture's bottom are not copied and stay zero.
                for (std::uint32_t r = 0; r < p.tile && y + r < p.height; ++r) {
                    // A right-hand tile copies only what is left of the row. An 18-wide 8-bit
                    // picture in 16-wide tiles gives take = min(16, 18 - 16) = 2 at x = 16.
                    const std::uint64_t take =
                        std::min<std::uint64_t>(static_cast<std::uint64_t>(tile_row), row - first);
                    std::copy_n(p.planes[plane].begin() +
                                    static_cast<std::ptrdiff_t>((y + r) * row + first),
                                take, tile.begin() + static_cast<std::ptrdiff_t>(r * tile_row));
                }
                // The plane index is passed as the sample; it is 0 for contiguous pictures.
                TIFFWriteTile(t, tile.data(), x, y, 0, static_cast<tsample_t>(plane));
            }
}

// Writes the picture to `file`; false when libtiff refused.
inline bool write_tiff(const std::string& file, const TiffPicture& p) {
    TIFF* t = TIFFOpen(file.c_str(), "w");
    if (!t) return false;
    // Size, depth, samples and planar configuration are set before the tile or strip tags and
    // before any data, because libtiff sizes rows and tiles from them.
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, p.width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, p.height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, p.bits);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, p.samples);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, p.planar);
    TIFFSetField(t, TIFFTAG_COMPRESSION, p.compression);
    // A value of -1 leaves the photometric tag out, so readers fall back on their own default.
    if (p.photometric >= 0) TIFFSetField(t, TIFFTAG_PHOTOMETRIC, p.photometric);
    if (p.unit) {
        TIFFSetField(t, TIFFTAG_XRESOLUTION, p.x_resolution);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, p.y_resolution);
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, p.unit);
    }
    if (!p.colour_map.empty()) {
        // Each third is one channel: the red entries, then green, then blue.
        const std::size_t n = p.colour_map.size() / 3;
        TIFFSetField(t, TIFFTAG_COLORMAP, p.colour_map.data(), p.colour_map.data() + n,
                     p.colour_map.data() + 2 * n);
    }
    // The ExtraSamples count is the vector's length, passed as 16 bits ahead of the array.
    if (!p.extra.empty())
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, static_cast<std::uint16_t>(p.extra.size()),
                     p.extra.data());
    const std::uint64_t row = plane_row_bytes(p);
    if (p.tile) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, p.tile);
        TIFFSetField(t, TIFFTAG_TILELENGTH, p.tile);
        write_tiles(t, p, row);
    } else {
        // With one row per strip, scanline y of a plane is strip y of that plane.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 1u);
        for (std::size_t plane = 0; plane < p.planes.size(); ++plane)
            for (std::uint32_t y = 0; y < p.height; ++y) {
                // A copy of row y, because the picture is const and TIFFWriteScanline takes a
                // writable buffer.
                Bytes r(p.planes[plane].begin() + static_cast<std::ptrdiff_t>(y * row),
                        p.planes[plane].begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
                if (TIFFWriteScanline(t, r.data(), y, static_cast<tsample_t>(plane)) < 0) {
                    TIFFClose(t);
                    return false;
                }
            }
    }
    TIFFClose(t);
    return true;
}

// Tags of a file our writer made.
struct ReadBack {
    // False when TIFFOpen refused the file; every other field then keeps its initial value.
    bool opened = false;
    std::uint32_t width = 0, height = 0, rows_per_strip = 0, strips = 0;
    std::uint16_t bits = 0, samples = 0, photometric = 0, compression = 0, fill_order = 0;
    std::uint16_t unit = 0, planar = 0;
    // All ones, so a file without Group3Options can be told from one whose options are 0.
    std::uint32_t group3 = 0xFFFFFFFF;
    float x_resolution = 0, y_resolution = 0;
    bool has_colour_map = false;
};

inline ReadBack read_back(const std::string& file) {
    ReadBack r;
    // Clears libtiff's process-wide warning handler, so no warnings are reported from this read or
    // from later libtiff calls.
    TIFFSetWarningHandler(nullptr);
    TIFF* t = TIFFOpen(file.c_str(), "r");
    if (!t) return r;
    r.opened = true;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &r.width);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &r.height);
    // Defaulted reads give libtiff's default where a tag is absent. Photometric, Group3Options and
    // the resolutions use plain reads and keep their initial values instead.
    TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &r.rows_per_strip);
    r.strips = TIFFNumberOfStrips(t);
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &r.bits);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &r.samples);
    TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &r.photometric);
    TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &r.compression);
    TIFFGetFieldDefaulted(t, TIFFTAG_FILLORDER, &r.fill_order);
    TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &r.unit);
    TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &r.planar);
    TIFFGetField(t, TIFFTAG_GROUP3OPTIONS, &r.group3);
    TIFFGetField(t, TIFFTAG_XRESOLUTION, &r.x_resolution);
    TIFFGetField(t, TIFFTAG_YRESOLUTION, &r.y_resolution);
    std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    // The map arrives as three pointers held by libtiff; only whether the read succeeded is kept,
    // before the file is closed.
    r.has_colour_map = TIFFGetField(t, TIFFTAG_COLORMAP, &red, &green, &blue) == 1;
    TIFFClose(t);
    return r;
}

}  // namespace tifftest
