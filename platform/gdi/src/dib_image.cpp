// Decoding DIB pixels (uncompressed 1, 4, 8, 16, 24 and 32 bits) into a
// 32-bit image, every read checked against the sizes given.
#include <QImage>
#include <cstring>
#include <vector>

#include "platform/gdi/qt.h"
#include "platform/le_bytes.h"

namespace platform::gdi {

namespace {

// Any image whose width times height exceeds 1 << 28 (268,435,456) pixels is refused before a row
// is read.
constexpr long long kMaxPixels = 1LL << 28;

// Bit masks that pick the red, green and blue fields out of a 16- or 32-bit pixel.
struct Masks {
    std::uint32_t red, green, blue;
};

// Counts the zero bits below the lowest set bit, so mask 0x03E0 gives 5; a zero mask gives 0
// because the loop never runs.
int shift_of(std::uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Scales the field to 0..255 against the mask's full value: mask 0x03E0 has top 31, so field 31
// gives 255 and field 16 gives 16*255/31 = 131. A zero mask reads as 0.
int channel(std::uint32_t pixel, std::uint32_t mask) {
    if (!mask) return 0;
    std::uint32_t top = mask >> shift_of(mask);
    return static_cast<int>(((pixel & mask) >> shift_of(mask)) * 255 / top);
}

// Turns one row of packed source pixels into QRgb values; the depth is fixed from biBitCount at
// construction, and the palette and masks serve every row.
class RowDecoder {
public:
    RowDecoder(const BITMAPINFOHEADER& h, std::vector<QRgb> table, Masks masks)
        : bits_(h.biBitCount), table_(std::move(table)), masks_(masks) {}

    void decode(const std::uint8_t* row, int width, QRgb* out) const {
        for (int x = 0; x < width; ++x) out[x] = pixel(row, x);
    }

private:
    // An index past the end of the table, including any index into an empty table, yields black
    // instead of reading out of range.
    QRgb indexed(unsigned index) const {
        return index < table_.size() ? table_[index] : qRgb(0, 0, 0);
    }

    QRgb pixel(const std::uint8_t* row, int x) const {
        switch (bits_) {
            // The most significant bit is the leftmost pixel: x = 10 reads bit 5 of byte 1.
            case 1: return indexed((row[x / 8] >> (7 - x % 8)) & 1);
            // The high nibble comes first, so even x takes bits 4-7 and odd x bits 0-3.
            case 4: return indexed((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
            case 8: return indexed(row[x]);
            case 16: {
                std::uint32_t v = load_u16(row + 2 * x);
                return qRgb(channel(v, masks_.red), channel(v, masks_.green),
                            channel(v, masks_.blue));
            }
            // 24-bit pixels are stored blue, green, red.
            case 24: return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            // Only 32 bits reaches here, because dib_to_image rejects every other depth before
            // building a decoder.
            default: {
                std::uint32_t v = load_u32(row + 4 * x);
                return qRgb(channel(v, masks_.red), channel(v, masks_.green),
                            channel(v, masks_.blue));
            }
        }
    }

    int bits_;
    std::vector<QRgb> table_;
    Masks masks_;
};

// Uses biClrUsed when it is set, keeping its low 16 bits; otherwise 2^bits entries for depths up
// to 8, and none for deeper images.
int colour_count(const BITMAPINFOHEADER& h) {
    if (h.biClrUsed != 0) return static_cast<int>(h.biClrUsed & 0xFFFF);
    return h.biBitCount <= 8 ? 1 << h.biBitCount : 0;
}

}  // namespace

QImage dib_to_image(const BITMAPINFO* info, std::size_t infoBytes, const void* bitsPtr,
                    std::size_t bitsBytes) {
    if (!info || !bitsPtr || infoBytes < sizeof(BITMAPINFOHEADER)) return {};
    BITMAPINFOHEADER h;
    std::memcpy(&h, info, sizeof h);
    // biSize may be larger than the basic header, and the masks or colour table start right after
    // biSize bytes.
    if (h.biSize < sizeof h || h.biSize > infoBytes) return {};
    int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return {};
    bool fields = h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32);
    if (h.biCompression != BI_RGB && !fields) return {};
    long long width = h.biWidth;
    // A negative height marks top-down rows. It is widened to long long before negation, so the
    // most negative int also gives a positive count.
    long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
    if (width <= 0 || height <= 0 || width * height > kMaxPixels) return {};
    // Rows are padded to 4 bytes: width 3 at 24 bpp is 72 bits, (72+31)/32 = 3 words, so 12 bytes.
    long long stride = ((width * bpp + 31) / 32) * 4;
    // Every row the loop reads lies inside bitsBytes once this holds.
    if (stride * height > static_cast<long long>(bitsBytes)) return {};

    const auto* base = reinterpret_cast<const std::uint8_t*>(info);
    // Without bit fields, 16 bits means 5-5-5 and 32 bits means 8-8-8.
    Masks masks = bpp == 16 ? Masks{0x7C00, 0x03E0, 0x001F} : Masks{0xFF0000, 0xFF00, 0xFF};
    std::size_t table_at = h.biSize;
    if (fields) {
        // Three 32-bit masks follow the header, and any colour table comes after them.
        if (infoBytes < h.biSize + 12) return {};
        masks = {load_u32(base + h.biSize), load_u32(base + h.biSize + 4),
                 load_u32(base + h.biSize + 8)};
        table_at += 12;
    }
    std::vector<QRgb> table;
    if (bpp <= 8) {
        std::size_t count = static_cast<std::size_t>(colour_count(h));
        // The table is clipped to the whole 4-byte entries infoBytes holds; each entry is blue,
        // green, red, reserved.
        std::size_t available = infoBytes > table_at ? (infoBytes - table_at) / 4 : 0;
        count = std::min(count, available);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* q = base + table_at + 4 * i;
            table.push_back(qRgb(q[2], q[1], q[0]));
        }
    }

    // A failed allocation gives a null QImage, which is passed on as the empty result.
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull()) return {};
    RowDecoder decoder(h, std::move(table), masks);
    const auto* bits = static_cast<const std::uint8_t*>(bitsPtr);
    // With a positive height the first stored row is the bottom one, so row 0 goes to scan line
    // height - 1.
    bool bottom_up = h.biHeight > 0;
    for (long long row = 0; row < height; ++row) {
        long long y = bottom_up ? height - 1 - row : row;
        decoder.decode(bits + row * stride, static_cast<int>(width),
                       reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y))));
    }
    return image;
}

}  // namespace platform::gdi
