#pragma once
// PNG files for the tests: whole pictures coded by libpng, and files put
// together chunk by chunk for headers no coder would write.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/le_bytes.h"

namespace pngtest {

using Bytes = std::vector<std::uint8_t>;

struct PngPicture {
    std::uint32_t width = 1, height = 1;
    int depth = 8;
    int colour_type = PNG_COLOR_TYPE_GRAY;
    bool interlaced = false;
    std::vector<Bytes> rows;         // as PNG stores them: packed, 16-bit samples big-endian
    std::vector<png_color> palette;  // for palette pictures
};

namespace detail {
inline void append(png_structp p, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(p));
    out->insert(out->end(), data, data + n);
}
inline void flush(png_structp) {}
}  // namespace detail

// The file libpng writes for a picture; empty when libpng refused it.
inline Bytes encode(const PngPicture& pic) {
    Bytes out;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, &info);
        return {};
    }
    png_set_write_fn(p, &out, detail::append, detail::flush);
    png_set_IHDR(p, info, pic.width, pic.height, pic.depth, pic.colour_type,
                 pic.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!pic.palette.empty())
        png_set_PLTE(p, info, pic.palette.data(), static_cast<int>(pic.palette.size()));
    png_write_info(p, info);
    const int passes = png_set_interlace_handling(p);
    for (int pass = 0; pass < passes; ++pass)
        for (const Bytes& row : pic.rows) png_write_row(p, row.data());
    png_write_end(p, info);
    png_destroy_write_struct(&p, &info);
    return out;
}

inline void put_be32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// One chunk: length, type, data and CRC.
inline void chunk(Bytes& file, const char* type, const Bytes& data) {
    put_be32(file, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    file.insert(file.end(), typed.begin(), typed.end());
    put_be32(file,
             static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// The signature and an IHDR chunk of the given fields, no more.
inline Bytes signature_and_header(std::uint32_t width, std::uint32_t height, int depth,
                                  int colour_type) {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    put_be32(ihdr, width);
    put_be32(ihdr, height);
    ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(depth),
                             static_cast<std::uint8_t>(colour_type), 0, 0, 0});
    chunk(file, "IHDR", ihdr);
    return file;
}

}  // namespace pngtest
