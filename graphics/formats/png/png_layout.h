#pragma once
// The DIB a PNG picture becomes: its depth, colour table and the work each
// row of libpng's output needs on the way into the DIB.
#include <cstdint>

namespace mirv::png {

// How a row that libpng delivers (16-bit samples stripped to 8, colour
// samples in blue, green, red order) becomes a DIB row.
enum class RowForm {
    direct,        // the DIB row as it is: gray, palette and RGB files
    two_to_four,   // 2-bit samples widened to 4-bit DIB indices
    gray_alpha,    // gray and alpha composited on white into 8-bit gray
    colour_alpha,  // blue, green, red and alpha composited on white into 24 bits
};

struct Layout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned dib_bits = 0;  // 1, 4, 8 or 24
    unsigned colours = 0;   // entries of the colour table
    bool palette = false;   // the table is the file's palette (else a gray ramp)
    RowForm form = RowForm::direct;
    std::uint64_t source_row = 0;  // bytes of a row as libpng delivers it
};

// The header fields of a PNG file that decide the layout.
struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    int palette_entries = 0;
};

// The layout of a picture whose header libpng accepted; code 31 for a
// combination of depth and colour type that no PNG file has.
int layout_of(const Header& h, Layout& out);

// 0 when a picture of this header may be decoded from a file of
// `file_size` bytes: code 14 when its DIB is beyond the size any DIB may
// have, 8 when its pixels could not fit into the file even at the best
// compression. Checked before anything is allocated for the picture.
int check_size(const Header& h, const Layout& l, std::uint64_t file_size);

// The gray level of entry `i` of a ramp of `entries` levels from black to
// white.
std::uint8_t gray_level(unsigned i, unsigned entries);

}  // namespace mirv::png
