#pragma once
// A page coded by libtiff's encoders: the rows go into a one-strip TIFF
// file in memory, and the page is that strip's bytes, taken out after the
// codec has finished it (with the end-of-page sequence where the coding
// has one). Fill order 2: the first bit of each byte is its least
// significant.
#include <cstdint>
#include <memory>
#include <vector>

#include <tiffio.h>

#include "formats/tiff/tiff_client.h"

namespace mirv::fax {

class PageCoder {
public:
    // A coder for `width` x `height` pixels in the libtiff compression
    // given; Group 3 pages get byte-aligned EOLs and the return-to-control
    // sequence. ok() is false when libtiff refused.
    PageCoder(std::uint32_t width, std::uint32_t height, std::uint16_t compression);
    bool ok() const { return tif_ != nullptr; }

    // Codes page row `n` (1 bit a pixel, a set bit black); false when
    // libtiff could not.
    bool write_row(std::uint8_t* row, std::uint32_t n);

    // Finishes the page and gives its bytes; false when libtiff failed.
    bool finish(std::vector<std::uint8_t>& page);

private:
    tiff::MemoryStream memory_;
    std::unique_ptr<TIFF, tiff::Closer> tif_;
};

}  // namespace mirv::fax
