#pragma once
// Rendering a converted picture as the library will: its records played
// into a metafile that starts with the window set-up of the bounding box,
// then drawn into a bitmap.
#include <cstdint>
#include <string>

#include "convert.h"
#include "mirv32.h"

namespace hpgl::test {

class Rendered {
public:
    Rendered(const Picture& picture, int width, int height);
    ~Rendered();
    Rendered(const Rendered&) = delete;
    Rendered& operator=(const Rendered&) = delete;

    bool ok() const { return dib_ != nullptr; }
    // The colour at (x, y) from the top left as 0x00RRGGBB.
    std::uint32_t pixel(int x, int y) const;
    // The share of pixels that are not white.
    double ink() const;
    bool save_png(const std::string& path) const;

private:
    HGLOBAL dib_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace hpgl::test
