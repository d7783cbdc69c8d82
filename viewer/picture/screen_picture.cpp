#include "screen_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/gdi/qt.h"
#include "platform/gdi/types.h"

namespace {

// A logical palette holds at most this many colours.
constexpr std::uint64_t kMaxPaletteColours = 256;

// Where the parts of a packed DIB lie in its block.
struct DibLayout {
    std::uint64_t table_at = 0;     // first colour table entry
    std::uint64_t table_count = 0;  // entries the header says are stored
    std::uint64_t pixels_at = 0;    // first byte of the rows
};

// Colour table entries stored after the header: biClrUsed when set, else
// the full table of a depth of 8 bits or fewer, else none.
std::uint64_t stored_colour_count(const BITMAPINFOHEADER& h) {
    if (h.biClrUsed != 0) return h.biClrUsed;
    return h.biBitCount <= 8 ? std::uint64_t{1} << h.biBitCount : 0;
}

std::optional<DibLayout> layout_of(const BITMAPINFOHEADER& h, std::size_t size) {
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > size) return std::nullopt;
    if (h.biBitCount > 32) return std::nullopt;
    DibLayout layout;
    layout.table_at = h.biSize;
    if (h.biCompression == BI_BITFIELDS) layout.table_at += 3 * sizeof(DWORD);
    layout.table_count = stored_colour_count(h);
    layout.pixels_at = layout.table_at + 4 * layout.table_count;  // at most 2^34 + 2^32
    if (layout.pixels_at > size) return std::nullopt;
    return layout;
}

PicturePalette palette_of(const std::uint8_t* base, const DibLayout& layout) {
    const std::uint64_t count = std::min(layout.table_count, kMaxPaletteColours);
    if (count == 0) return PicturePalette::Default();
    QList<QRgb> colours;
    colours.reserve(static_cast<qsizetype>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* quad = base + layout.table_at + 4 * i;  // blue, green, red, reserved
        colours.push_back(qRgb(quad[2], quad[1], quad[0]));
    }
    return PicturePalette::FromTable(std::move(colours));
}

}  // namespace

std::optional<ScreenPicture> ScreenPictureFromDib(const void* block, std::size_t size) {
    if (!block || size < sizeof(BITMAPINFOHEADER)) return std::nullopt;
    const auto* base = static_cast<const std::uint8_t*>(block);
    BITMAPINFOHEADER header;
    std::memcpy(&header, base, sizeof header);
    const std::optional<DibLayout> layout = layout_of(header, size);
    if (!layout) return std::nullopt;
    const auto pixels_at = static_cast<std::size_t>(layout->pixels_at);
    QImage bitmap = platform::gdi::dib_to_image(reinterpret_cast<const BITMAPINFO*>(base),
                                                pixels_at, base + pixels_at, size - pixels_at);
    if (bitmap.isNull()) return std::nullopt;
    return ScreenPicture{std::move(bitmap), palette_of(base, *layout)};
}

std::optional<ScreenPicture> ScreenPictureFromPackedDib(HGLOBAL dib) {
    if (!dib) return std::nullopt;
    const std::size_t size = GlobalSize(dib);
    const void* block = GlobalLock(dib);
    if (!block) return std::nullopt;
    std::optional<ScreenPicture> picture = ScreenPictureFromDib(block, size);
    GlobalUnlock(dib);
    return picture;
}
