#pragma once
// Writes a drawing as the bits of a standard metafile: the 18-byte header,
// pen, brush and font records, polylines, polygons and text, and the end
// record.
#include <cstdint>
#include <vector>

#include "drawing.h"
#include "picture_layout.h"

namespace hpgl {

// Polylines longer than this are split into several records.
inline constexpr std::size_t kMaxPointsPerRecord = 8000;

std::vector<std::uint8_t> write_metafile(const Drawing& drawing, const PictureLayout& layout);

}  // namespace hpgl
