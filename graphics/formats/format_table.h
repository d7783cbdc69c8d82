#pragma once
// Every picture format of the library, in the order of its type codes. The
// import and export dispatch, the type lookup by name and the wildcard list
// of readable files are all taken from this table: a new format is its
// folder under formats/ and one row here.
#include <span>

#include "picture_format.h"

namespace mirv {

inline constexpr PictureFormat kPictureFormats[] = {
    {IPT_WMF, "WMF", PictureKind::metafile, {"WMF"}, nullptr, ipWmf2Meta, nullptr, ipMeta2Wmf},
    {IPT_DXF, "DXF", PictureKind::metafile, {"DXF"}, nullptr, ipDxf2Meta},
    {IPT_BMP, "BMP", PictureKind::raster, {"BMP", "DIB"}, ipBmp2Dib, nullptr, ipDib2Bmp},
    {IPT_TIF, "TIF", PictureKind::raster, {"TIF", "TIFF"}, ipTif2Dib, nullptr, ipDib2Tif},
    {IPT_GIF, "GIF", PictureKind::raster, {"GIF"}, ipGif2Dib},
    {IPT_PCX, "PCX", PictureKind::raster, {"PCX"}, ipPcx2Dib},
    // Installed import filters: no extension of its own, found by the filter
    // lookup.
    {IPT_FLT, "FLT", PictureKind::metafile, {}},
    {IPT_JPG,
     "JPG",
     PictureKind::raster,
     {"JPG", "JPEG", "JPE", "JFIF"},
     ipJpg2Dib,
     nullptr,
     ipDib2Jpg},
    {IPT_PNG, "PNG", PictureKind::raster, {"PNG"}, ipPng2Dib, nullptr, ipDib2Png},
};

// The row of a type code, or null.
constexpr const PictureFormat* format_of_type(int type) {
    for (const PictureFormat& f : kPictureFormats)
        if (f.type == type) return &f;
    return nullptr;
}

}  // namespace mirv
