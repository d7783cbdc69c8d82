#pragma once
// A plotter program turned into metafile bits.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "picture_layout.h"

namespace hpgl {

struct Picture {
    std::vector<std::uint8_t> metafile;  // standard metafile bits
    PictureLayout layout;
};

// Runs the program's instructions; nothing when it draws nothing or draws
// more than the filter holds.
std::optional<Picture> convert(std::span<const std::uint8_t> program);

}  // namespace hpgl
