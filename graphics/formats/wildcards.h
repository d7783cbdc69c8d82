#pragma once
// The wildcards of the formats of one kind, from the format table, as the
// library's strings 1002 (metafile formats) and 1004 (raster formats) hold
// them: "*.WMF;*.DXF;", each wildcard followed by ';'.
#include <string>

#include "picture_format.h"

namespace mirv {

constexpr unsigned kMetafileWildcardsId = 1002;
constexpr unsigned kRasterWildcardsId = 1004;

std::string wildcards_of(PictureKind kind);

}  // namespace mirv
