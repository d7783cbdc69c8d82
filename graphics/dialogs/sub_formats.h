#pragma once
// The save dialog's sub-format entries: the TIFF compression or the JPEG
// quality, by file type and the picture's bit count. Each entry's value is
// OR-ed into the export flags.
#include <vector>

#include "mirv32.h"

namespace mirv::dialogs {

struct SubFormat {
    const char* text;
    DWORD value;
};

std::vector<SubFormat> sub_formats_for(int type, int bit_count);

}  // namespace mirv::dialogs
