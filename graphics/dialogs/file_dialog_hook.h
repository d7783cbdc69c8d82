#pragma once
// The save dialog's hook: its messages add and fill the sub-format list
// and OR the confirmed sub-format into the flags. The dialog window is the
// QFileDialog; its context (save_dialog_context.h) hangs on it as the
// property "prop" from WM_INITDIALOG to WM_DESTROY.
#include "mirv32.h"

namespace mirv::dialogs {

// Control ids the hook answers: the file-type list and OK.
constexpr unsigned kFileTypeListId = 1136;
constexpr unsigned kOkButtonId = 1;

LRESULT file_dialog_hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace mirv::dialogs
