#pragma once
// The sub-format controls of the save dialog: a label "Sub-Format:" and a
// drop-down list, in new rows of the file dialog's grid under its
// file-type list.
#include <QComboBox>
#include <QFileDialog>

#include "save_dialog_context.h"

namespace mirv::dialogs {

// The dialog's own file-type list; null when its layout is not the known one.
QComboBox* file_type_list_of(QFileDialog& dialog);

// Adds the controls under the file-type list and notes both lists in the
// context. Without a file-type list in a grid nothing is added.
void add_sub_format_controls(QFileDialog& dialog, SaveDialogContext& context);

// Refills the sub-format list for the selected file type (the first entry's
// when none is selected) and the context's bit count; the first entry is
// selected.
void fill_sub_format_list(SaveDialogContext& context);

// The value of the selected sub-format entry; 0 without a list.
DWORD selected_sub_format_value(const SaveDialogContext& context);

}  // namespace mirv::dialogs
