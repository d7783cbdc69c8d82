#include "sub_formats.h"

namespace mirv::dialogs {
namespace {

// The TIFF values are compression selectors of IP_TIFFMASK (1 none, 2 LZW,
// 3 Modified Huffman, 4 Group 3, 5 Group 4, 6 PackBits) shifted by 5; the
// gray entries add IP_QUIET, read by the TIFF writer as "write gray
// levels". The JPEG values fill IP_QUALITYMASK.
const std::vector<SubFormat> kTiffAlways{{"Uncompressed", 0x20}, {"Packbits", 0xC0}};
const std::vector<SubFormat> kTiffBilevel{
    {"Modified Huffman", 0x60}, {"Group 3 Fax", 0x80}, {"Group 4 Fax", 0xA0}};
const std::vector<SubFormat> kTiffColour{{"LZW-Compressed", 0x40}};
const std::vector<SubFormat> kTiffGray{{"Grayscale uncompressed", 0x200}, {"Grayscale LZW", 0x240}};
const std::vector<SubFormat> kJpegQualities{{"Quality 10", 0x1000},
                                            {"Quality 20", 0x2000},
                                            {"Quality 40", 0x4000},
                                            {"Quality 60", 0x6000},
                                            {"Quality 80", 0x8000}};
const std::vector<SubFormat> kNone{{"None", 0}};

void append(std::vector<SubFormat>& to, const std::vector<SubFormat>& entries) {
    to.insert(to.end(), entries.begin(), entries.end());
}

std::vector<SubFormat> tiff_entries(int bit_count) {
    std::vector<SubFormat> entries = kTiffAlways;
    append(entries, bit_count == 1 ? kTiffBilevel : kTiffColour);
    if (bit_count == 8) append(entries, kTiffGray);
    return entries;
}

}  // namespace

std::vector<SubFormat> sub_formats_for(int type, int bit_count) {
    if (type == IPT_TIF) return tiff_entries(bit_count);
    if (type == IPT_JPG) return kJpegQualities;
    return kNone;
}

}  // namespace mirv::dialogs
