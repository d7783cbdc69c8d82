#pragma once
// Small JPEG files for the tests, coded in memory by the system's JPEG
// library: gray, RGB and CMYK pictures of a pattern given per pixel, and a
// look at the quantisation tables of a file.
#include <cstdio>  // the JPEG library header needs FILE

#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace jpeg_test {

// The samples of pixel (x, y), counted from the top left.
using Pattern = std::function<std::vector<std::uint8_t>(int x, int y)>;

struct Picture {
    int width = 16, height = 16;
    J_COLOR_SPACE space = JCS_RGB;  // JCS_GRAYSCALE, JCS_RGB or JCS_CMYK
    int components = 3;
    int quality = 95;
    bool progressive = false;
    std::uint16_t density_unit = 0, x_density = 1, y_density = 1;
};

inline std::vector<std::uint8_t> build(const Picture& p, const Pattern& pattern) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = static_cast<JDIMENSION>(p.width);
    info.image_height = static_cast<JDIMENSION>(p.height);
    info.input_components = p.components;
    info.in_color_space = p.space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, p.quality, TRUE);
    if (p.progressive) jpeg_simple_progression(&info);
    info.density_unit = static_cast<UINT8>(p.density_unit);
    info.X_density = p.x_density;
    info.Y_density = p.y_density;
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(p.width * p.components));
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            std::vector<std::uint8_t> s = pattern(x, y);
            for (int c = 0; c < p.components; ++c) row[x * p.components + c] = s[c];
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> out(bytes, bytes + size);
    jpeg_destroy_compress(&info);
    std::free(bytes);
    return out;
}

// The quantisation tables of a file by their number, in zig-zag order as
// stored (8- or 16-bit entries); empty when a table is missing.
inline std::vector<std::vector<unsigned>> quantisation_tables(const std::vector<std::uint8_t>& f) {
    std::vector<std::vector<unsigned>> tables(4);
    std::size_t i = 2;
    while (i + 4 <= f.size() && f[i] == 0xFF) {
        const unsigned marker = f[i + 1];
        const std::size_t length = (f[i + 2] << 8) | f[i + 3];
        if (marker == 0xDA) break;
        if (marker == 0xDB) {
            std::size_t at = i + 4, end = i + 2 + length;
            while (at < end && end <= f.size()) {
                const unsigned precision = f[at] >> 4, id = f[at] & 3;
                ++at;
                std::vector<unsigned>& t = tables[id];
                t.clear();
                for (int k = 0; k < 64 && at < end; ++k) {
                    t.push_back(precision ? (f[at] << 8) | f[at + 1] : f[at]);
                    at += precision ? 2 : 1;
                }
            }
        }
        i += 2 + length;
    }
    return tables;
}

}  // namespace jpeg_test
