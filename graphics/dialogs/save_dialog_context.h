#pragma once
// What the save dialog shares with its hook (file_dialog_hook.h) while it
// is open: the flags, the type codes of the file-type entries, the
// picture's bit count, the two lists and the sub-format values.
#include <vector>

#include "mirv32.h"

namespace mirv::dialogs {

struct SaveDialogContext {
    DWORD flags = 0;
    std::vector<int> entry_types;  // one per file-type entry, in order
    int bit_count = 24;
    HWND sub_format_list = nullptr;        // the QComboBox added by the hook
    HWND file_type_list = nullptr;         // the dialog's own file-type QComboBox
    std::vector<DWORD> sub_format_values;  // of the sub-format entries, in order
    DWORD flags_before_ok = 0;             // the flags as the dialog opened
};

}  // namespace mirv::dialogs
