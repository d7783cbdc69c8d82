#pragma once
// What the tags of a TIFF directory make of its DIB: the tags read (with
// their defaults), the way the pixels are taken (the library's own row
// copies, or libtiff's RGBA reading for what those cannot convert), the
// depth, colour table and resolution of the DIB, and the size checks made
// before anything is allocated.
#include <tiffio.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/types.h"

namespace mirv::tiff {

// The tags of the first directory that decide the DIB.
struct Tags {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t bits_per_sample = 1;
    std::uint16_t photometric = PHOTOMETRIC_MINISWHITE;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    std::uint16_t samples = 1;
    std::uint16_t extra_samples = 0;
    std::uint16_t compression = COMPRESSION_NONE;
    float x_resolution = 300.0f;
    float y_resolution = 300.0f;
    std::uint16_t resolution_unit = RESUNIT_INCH;
    bool tiled = false;
    std::uint32_t tile_width = 0;
    std::uint32_t tile_length = 0;
    // The colour map (red, green, blue) when photometric 3 has one.
    std::vector<std::uint16_t> red, green, blue;
};

enum class PixelPath {
    rows,  // the samples copied into the DIB by the library's row copies
    rgba,  // libtiff's RGBA reading into a 24-bit DIB
};

struct Layout {
    PixelPath path = PixelPath::rows;
    unsigned dib_bits = 0;     // 1, 4, 8 or 24
    unsigned colours = 0;      // entries of the colour table
    unsigned planes = 1;       // planes read one after another
    std::uint64_t stride = 0;  // bytes of a DIB row
};

// The tags, with their defaults where absent; code 7 without width or
// height.
int read_tags(TIFF* t, Tags& out);

// The layout for the tags; code 15 for a kind of picture neither path can
// convert.
int layout_of(TIFF* t, const Tags& tags, Layout& out);

// 0 when a picture of these tags may be read from a file of `file_size`
// bytes: code 14 when its DIB is beyond the size any DIB may have, 8 when
// its samples could not fit into the file even at the best compression.
int check_size(const Tags& tags, const Layout& l, std::uint64_t file_size);

// The DIB's header for the layout: pixels per metre from the resolution.
BITMAPINFOHEADER dib_header(const Tags& tags, const Layout& l);

// Pixels per metre of a resolution in the file's unit (2 inch, anything
// else centimetre), clamped to what the header can hold.
LONG pixels_per_metre(float resolution, std::uint16_t unit);

// The colour table of a DIB read by the row copies (l.colours entries).
void fill_colour_table(const Tags& tags, const Layout& l, RGBQUAD* table);

}  // namespace mirv::tiff
