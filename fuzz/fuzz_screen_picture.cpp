// The picture window's conversion of a packed DIB over arbitrary bytes: it
// reads nothing outside the block, and what it delivers is as large as the
// header says with at most 256 palette colours.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/types.h"
#include "screen_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A block of exactly the input's size, so that reading past it is caught.
    std::vector<std::uint8_t> block(data, data + size);
    std::optional<ScreenPicture> picture = ScreenPictureFromDib(block.data(), block.size());
    if (!picture) return 0;
    BITMAPINFOHEADER h;
    std::memcpy(&h, block.data(), sizeof h);
    const long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
    if (picture->bitmap.width() != h.biWidth || picture->bitmap.height() != height) std::abort();
    if (picture->palette.Colours().size() > 256) std::abort();
    if (picture->palette.IsDefault() != picture->palette.Colours().isEmpty()) std::abort();
    return 0;
}
