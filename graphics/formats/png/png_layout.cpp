#include "png_layout.h"

#include <png.h>

#include "dib/packed_dib.h"
#include "mirv32.h"

namespace mirv::png {

namespace {

// Deflate cannot make more than 1032 bytes of one; a picture needing more
// than that of its file (beyond a slack for tiny files) is a lie.
constexpr std::uint64_t kDeflateRatio = 1032;
constexpr std::uint64_t kSlackBytes = 16u << 20;

unsigned channels_of(int colour_type) {
    switch (colour_type) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE: return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        default: return 0;
    }
}

bool depth_allowed(int colour_type, int bit_depth) {
    switch (colour_type) {
        case PNG_COLOR_TYPE_GRAY:
            return bit_depth == 1 || bit_depth == 2 || bit_depth == 4 || bit_depth == 8 ||
                   bit_depth == 16;
        case PNG_COLOR_TYPE_PALETTE:
            return bit_depth == 1 || bit_depth == 2 || bit_depth == 4 || bit_depth == 8;
        default: return bit_depth == 8 || bit_depth == 16;
    }
}

}  // namespace

int layout_of(const Header& h, Layout& out) {
    const unsigned channels = channels_of(h.colour_type);
    if (channels == 0 || !depth_allowed(h.colour_type, h.bit_depth) || h.width == 0 ||
        h.height == 0)
        return IPE_NOPNG;
    const unsigned sample_bits = h.bit_depth > 8 ? 8u : static_cast<unsigned>(h.bit_depth);
    Layout l;
    l.width = h.width;
    l.height = h.height;
    l.source_row = (std::uint64_t{h.width} * sample_bits * channels + 7) / 8;
    l.palette = h.colour_type == PNG_COLOR_TYPE_PALETTE;
    switch (h.colour_type) {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            l.dib_bits = 8;
            l.form = RowForm::gray_alpha;
            break;
        case PNG_COLOR_TYPE_RGB: l.dib_bits = 24; break;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            l.dib_bits = 24;
            l.form = RowForm::colour_alpha;
            break;
        default:
            // Gray and palette: DIBs have no 2-bit depth, 4 bits hold it.
            l.dib_bits = sample_bits == 2 ? 4 : sample_bits;
            if (sample_bits == 2) l.form = RowForm::two_to_four;
            break;
    }
    if (l.dib_bits == 24)
        l.colours = 0;
    else if (l.palette)
        l.colours = static_cast<unsigned>(h.palette_entries);
    else
        l.colours = 1u << sample_bits;
    // A palette longer than the depth can index has no use beyond it.
    if (l.palette && l.colours > (1u << sample_bits)) l.colours = 1u << sample_bits;
    if (l.palette && l.colours == 0) return IPE_NOPNG;
    out = l;
    return 0;
}

int check_size(const Header& h, const Layout& l, std::uint64_t file_size) {
    const std::uint64_t dib_row = dib::row_bytes(l.width, l.dib_bits);
    if (dib_row == 0 || dib_row * l.height > dib::kMaxPixelBytes) return IPE_MEMORY;
    // The filtered image data the file must hold in deflated form: at
    // least every pixel's bits, however the rows are interlaced. The DIB
    // bound above keeps width x height below 2^33, so this cannot overflow.
    const std::uint64_t bits =
        std::uint64_t{static_cast<unsigned>(h.bit_depth)} * channels_of(h.colour_type);
    const std::uint64_t image_bytes = std::uint64_t{l.width} * l.height / 8 * bits;
    if (image_bytes > kSlackBytes + kDeflateRatio * file_size) return IPE_EOF;
    return 0;
}

std::uint8_t gray_level(unsigned i, unsigned entries) {
    if (entries < 2) return 0;
    return static_cast<std::uint8_t>((i * 255 + (entries - 1) / 2) / (entries - 1));
}

}  // namespace mirv::png
