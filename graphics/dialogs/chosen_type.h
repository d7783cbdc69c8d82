#pragma once
// The type code of the file chosen in a file dialog.
#include <string>

namespace mirv::dialogs {

// The type of a built-in extension word (WMF, DXF, BMP, DIB, TIF, GIF, PCX,
// JPG, PNG, any letter case) after the name's last '.'; 0 otherwise.
int built_in_type(const std::string& name);

// The built-in extension wins; otherwise the selected pair's type.
int chosen_type(const std::string& name, int selected_pair_type);

}  // namespace mirv::dialogs
