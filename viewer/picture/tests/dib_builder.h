#pragma once
// Packed DIBs for the picture tests: bytes for the conversion itself, and
// global memory blocks that the graphics library writes into BMP files.
#include <QRgb>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "mirv32.h"
#include "platform/gdi/types.h"
#include "platform/memory.h"

// A DIB of `bits` per pixel with `table` as its colour table. `pixel` gives
// the colour table index (8 bits or fewer) or the colour (24 bits) of a
// pixel, rows counted from the top.
inline std::vector<std::uint8_t> dib_bytes(int width, int height, int bits,
                                           const std::vector<QRgb>& table,
                                           const std::function<std::uint32_t(int, int)>& pixel,
                                           DWORD clr_used = 0) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biCompression = BI_RGB;
    h.biClrUsed = clr_used;
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    h.biSizeImage = static_cast<DWORD>(stride * height);
    std::vector<std::uint8_t> out(sizeof h + 4 * table.size() + stride * height);
    std::memcpy(out.data(), &h, sizeof h);
    std::uint8_t* quad = out.data() + sizeof h;
    for (QRgb c : table) {
        quad[0] = static_cast<std::uint8_t>(qBlue(c));
        quad[1] = static_cast<std::uint8_t>(qGreen(c));
        quad[2] = static_cast<std::uint8_t>(qRed(c));
        quad += 4;
    }
    std::uint8_t* rows = out.data() + sizeof h + 4 * table.size();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = rows + (height - 1 - y) * stride;  // bottom-up
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = pixel(x, y);
            switch (bits) {
                case 1: row[x / 8] |= static_cast<std::uint8_t>((v & 1) << (7 - x % 8)); break;
                case 4: row[x / 2] |= static_cast<std::uint8_t>((v & 15) << (x % 2 ? 0 : 4)); break;
                case 8: row[x] = static_cast<std::uint8_t>(v); break;
                default:
                    row[3 * x] = static_cast<std::uint8_t>(qBlue(v));
                    row[3 * x + 1] = static_cast<std::uint8_t>(qGreen(v));
                    row[3 * x + 2] = static_cast<std::uint8_t>(qRed(v));
            }
        }
    }
    return out;
}

inline HGLOBAL global_copy(const std::vector<std::uint8_t>& bytes) {
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// Writes the DIB as a BMP file through the graphics library; true on success.
inline bool write_bmp(const std::string& path, const std::vector<std::uint8_t>& dib) {
    HGLOBAL block = global_copy(dib);
    const int result = ipDib2Bmp(path.c_str(), 0, nullptr, block);
    GlobalFree(block);
    return result == 0;
}
