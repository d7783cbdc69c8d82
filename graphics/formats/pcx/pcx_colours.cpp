/*
 * Fills the DIB colour table of a PCX picture in one of three ways: black and white for two
 * colours, sixteen entries from a built-in table or the header's colour map, or a palette block
 * read from the file after the image data. Every entry is turned from the file's red, green, blue
 * order into RGBQUAD order.
 */
#include "pcx_colours.h"

#include <vector>

#include "mirv32.h"

namespace mirv::pcx {

namespace {

constexpr std::uint8_t kVersion3Colours[16][3] = {
    {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0}, {128, 0, 128},
    {128, 128, 0}, {128, 128, 128}, {192, 192, 192}, {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
};

// RGBQUAD holds blue, green, red, reserved, so the bytes are reversed and reserved set to 0.
RGBQUAD quad(const std::uint8_t* rgb) { return {rgb[2], rgb[1], rgb[0], 0}; }

}  // namespace

void fixed_colours(const Header& h, const Layout& l, RGBQUAD* table) {
    if (l.colours == 2) {
        table[0] = {0, 0, 0, 0};
        table[1] = {255, 255, 255, 0};
        return;
    }
    // Version 3 headers take the fixed table; any other version takes the 48 bytes of the header's
    // own colour map.
    for (unsigned i = 0; i < 16; ++i)
        table[i] = quad(h.version == 3 ? kVersion3Colours[i] : h.colour_map + 3 * i);
}

int read_palette_block(ByteReader& in, unsigned bits, RGBQUAD* table) {
    std::size_t entries = std::size_t{1} << bits;
    // One leading byte precedes the entries and is skipped; with bits 8 the block is 1 + 768 = 769
    // bytes.
    std::vector<std::uint8_t> block(1 + 3 * entries);
    if (in.read(block.data(), block.size()) != block.size()) return IPE_EOF;
    for (std::size_t i = 0; i < entries; ++i) table[i] = quad(block.data() + 1 + 3 * i);
    return 0;
}

}  // namespace mirv::pcx
