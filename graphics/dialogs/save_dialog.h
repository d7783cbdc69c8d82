#pragma once
// The save dialog of ipExport: the library's output formats in two groups
// and, with IP_OPTIONS, the sub-format list run by the hook
// (file_dialog_hook.h).
#include "mirv32.h"

namespace mirv::dialogs {

// Lets the user pick the file to write. `name` (128 bytes) holds the
// initial name, filled with the wildcards of the entries shown when empty,
// and receives the chosen file. With IP_OPTIONS in `flags` the chosen
// sub-format is OR-ed into it. Returns the type code, 0 when the user
// cancels or no dialog can be shown.
int run_save_dialog(HWND parent, char* name, HGLOBAL dib, DWORD* flags, bool metafile_entry,
                    bool bitmap_entries, HMETAFILE metafile);

}  // namespace mirv::dialogs
