#pragma once
// The open dialog of ipImportExt: the library's formats in two groups and
// the installed filters' formats.
#include "mirv32.h"

namespace mirv::dialogs {

// Lets the user pick a file to read. `name` (128 bytes) holds the initial
// name, filled with the wildcard list of the groups shown when empty, and
// receives the chosen file. Returns its type code, 0 when the user cancels
// or no dialog can be shown; for an installed filter 64, with the filter's
// library copied into `filter_path` (260 bytes).
int run_open_dialog(HWND parent, char* name, char* filter_path, bool metafiles, bool bitmaps);

}  // namespace mirv::dialogs
