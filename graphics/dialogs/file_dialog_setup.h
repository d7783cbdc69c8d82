#pragma once
// What the open and the save dialog have in common: Qt's own (non-native)
// file dialog, modal to the parent, with the pairs as name filters, a
// title from the library's strings and the initial name in the file name
// box; and the name and pair the user chose.
#include <QFileDialog>
#include <string>
#include <vector>

#include "file_pairs.h"
#include "mirv32.h"

namespace mirv::dialogs {

// The size of the name buffers the dialogs read and fill: a full path
// (the callers' own buffers hold 128 characters; the library copies a
// chosen name back into them only when it fits).
constexpr std::size_t kNameBufferSize = 4096;

// Whether a file dialog can be shown: only in a widget application.
bool can_show_file_dialog();

// Sets up `dialog` (made with the parent window) with the pairs, the title
// of string `title_id`, the initial name and the selected pair.
void set_up_file_dialog(QFileDialog& dialog, const std::vector<FilePair>& pairs, unsigned title_id,
                        const std::string& initial_name, int selected_pair);

// The index of the selected pair; 0 when none is selected.
int selected_pair(const QFileDialog& dialog, const std::vector<FilePair>& pairs);

// Copies the chosen file into the name buffer (kNameBufferSize bytes);
// false when there is none or it does not fit.
bool take_chosen_name(const QFileDialog& dialog, char* name);

// Copies text into a buffer of `size` bytes; false (buffer untouched) when
// it does not fit.
bool copy_if_fits(const std::string& text, char* buffer, std::size_t size);

}  // namespace mirv::dialogs
