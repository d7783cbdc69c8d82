/*
 * Sizes a packed DIB's colour table and pixel area from its header, and checks and locks such
 * blocks. colour_count gives the table length, and row_bytes and image_bytes give the pixel area,
 * capped at kMaxPixelBytes. LockedDib uses these sums to accept only a 40-byte, bottom-up,
 * uncompressed header whose table and pixels fit the block. allocate uses the same sums to size a
 * new block.
 */
#include "packed_dib.h"

#include <cstring>

namespace mirv::dib {

unsigned core_colour_count(WORD bitCount) {
    switch (bitCount) {
        case 1: return 2;
        case 4: return 16;
        case 8: return 256;
        default: return 0;
    }
}

unsigned colour_count(const BITMAPINFOHEADER& h) {
    if (h.biSize == sizeof(BITMAPCOREHEADER)) return core_colour_count(h.biBitCount);
    // Only the low 16 bits count, so 0x00010100 gives 256, while 0x00010000 falls back to the bit
    // count.
    if (h.biClrUsed & 0xFFFF) return h.biClrUsed & 0xFFFF;
    return core_colour_count(h.biBitCount);
}

std::uint64_t colour_table_bytes(const BITMAPINFOHEADER& h) {
    return std::uint64_t{colour_count(h)} * (h.biSize == sizeof(BITMAPCOREHEADER) ? 3 : 4);
}

std::uint64_t row_bytes(std::int64_t width, unsigned bitCount) {
    if (width <= 0 || width > 0x7FFFFFFF || bitCount == 0 || bitCount > 32) return 0;
    // Rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, 12 bytes.
    return ((static_cast<std::uint64_t>(width) * bitCount + 31) / 32) * 4;
}

std::uint64_t image_bytes(const BITMAPINFOHEADER& h) {
    std::int64_t height = h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight;
    std::uint64_t bytes = row_bytes(h.biWidth, h.biBitCount) * static_cast<std::uint64_t>(height);
    // Anything above 1 GiB becomes 0, which allocate and LockedDib both take as refusal.
    return bytes <= kMaxPixelBytes ? bytes : 0;
}

LockedDib::LockedDib(HGLOBAL block) : block_(block) {
    size_ = GlobalSize(block);
    // Too small a block is never locked, so base_ stays null and the destructor unlocks nothing.
    if (size_ < sizeof(BITMAPINFOHEADER)) return;
    base_ = static_cast<std::uint8_t*>(GlobalLock(block));
    if (!base_) return;
    std::memcpy(&header_, base_, sizeof header_);
    if (header_.biSize != sizeof(BITMAPINFOHEADER) || header_.biHeight <= 0 ||
        header_.biCompression != BI_RGB)
        return;
    std::uint64_t pixels = image_bytes(header_);
    if (pixels == 0) return;
    // Only the copy in header_ is filled in; the block's own header is left as stored.
    if (header_.biSizeImage == 0) header_.biSizeImage = static_cast<DWORD>(pixels);
    if (header_.biClrUsed == 0) header_.biClrUsed = colour_count(header_);
    pixel_offset_ = header_.biSize + colour_table_bytes(header_);
    // The block may be larger than needed, but never smaller than header, table and pixels
    // together.
    valid_ = pixel_offset_ + pixels <= size_;
}

LockedDib::~LockedDib() {
    if (base_) GlobalUnlock(block_);
}

HGLOBAL allocate(const BITMAPINFOHEADER& h) {
    std::uint64_t pixels = image_bytes(h);
    if (pixels == 0) return nullptr;
    std::uint64_t total = sizeof(BITMAPINFOHEADER) + colour_table_bytes(h) + pixels;
    HGLOBAL block = GlobalAlloc(GHND, static_cast<std::size_t>(total));
    if (!block) return nullptr;
    auto* p = static_cast<std::uint8_t*>(GlobalLock(block));
    std::memcpy(p, &h, sizeof h);
    GlobalUnlock(block);
    return block;
}

}  // namespace mirv::dib
