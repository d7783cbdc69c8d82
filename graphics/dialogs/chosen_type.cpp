/*
 * Maps a file name to an image type code by its extension, falling back on the type of the pair
 * picked in the dialog.
 */
#include "chosen_type.h"

#include <strings.h>

#include <iterator>

#include "mirv32.h"

namespace mirv::dialogs {
namespace {

struct ExtensionWord {
    const char* word;
    int type;
};

constexpr ExtensionWord kWords[] = {
    {"WMF", IPT_WMF}, {"DXF", IPT_DXF}, {"BMP", IPT_BMP}, {"DIB", IPT_BMP}, {"TIF", IPT_TIF},
    {"GIF", IPT_GIF}, {"PCX", IPT_PCX}, {"JPG", IPT_JPG}, {"PNG", IPT_PNG},
};

}  // namespace

int built_in_type(const std::string& name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return 0;
    // Only the text after the last dot counts: "a.tar.wmf" gives IPT_WMF, while "dir.x/file"
    // compares "x/file" and gives 0.
    const char* extension = name.c_str() + dot + 1;
    for (const ExtensionWord& w : kWords)
        if (strcasecmp(extension, w.word) == 0) return w.type;
    return 0;
}

int chosen_type(const std::string& name, int selected_pair_type) {
    int type = built_in_type(name);
    return type ? type : selected_pair_type;
}

}  // namespace mirv::dialogs
