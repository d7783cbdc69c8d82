// The table of the TIFF half.
#include "tiff_half.h"

namespace mirv::tiff {
namespace {

constexpr TiffHalf kTable{
    .tif_to_dib = tif_to_dib,
    .dib_to_tif = dib_to_tif,
    .dib_to_fax = dib_to_fax,
};

}  // namespace

const TiffHalf* linked_table() { return &kTable; }

}  // namespace mirv::tiff
