/*
 * Configures a Qt file dialog from the file pairs and reads back the chosen file and pair.
 * set_up_file_dialog comes before exec; selected_pair and take_chosen_name come after it. Both
 * readers fall back rather than fail: an unknown pair becomes index 0, and a missing or oversized
 * name returns false.
 */
#include "file_dialog_setup.h"

#include <QApplication>
#include <QComboBox>
#include <cstring>

#include "frame/library_texts.h"
#include "name_filters.h"
#include "platform/ui/display_text.h"

namespace mirv::dialogs {

bool can_show_file_dialog() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void set_up_file_dialog(QFileDialog& dialog, const std::vector<FilePair>& pairs, unsigned title_id,
                        const std::string& initial_name, int selected_pair) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setWindowTitle(platform::ui::display_text(error_text(static_cast<int>(title_id))));
    const QStringList filters = name_filters_of(pairs);
    dialog.setNameFilters(filters);
    // An out-of-range pair, such as -1, leaves Qt's default filter selected.
    if (selected_pair >= 0 && selected_pair < filters.size())
        dialog.selectNameFilter(filters[selected_pair]);
    if (!initial_name.empty()) dialog.selectFile(platform::ui::display_text(initial_name));
}

int selected_pair(const QFileDialog& dialog, const std::vector<FilePair>& pairs) {
    // The file-type list holds one entry per pair; the dialog's selected
    // name filter is the shown text only, without the patterns.
    const auto* types = dialog.findChild<const QComboBox*>(QStringLiteral("fileTypeCombo"));
    const int index = types ? types->currentIndex() : -1;
    // Returning 0 for a missing list or a stray index keeps the result a valid index into pairs
    // whenever pairs is not empty.
    return index < 0 || index >= static_cast<int>(pairs.size()) ? 0 : index;
}

bool copy_if_fits(const std::string& text, char* buffer, std::size_t size) {
    // The terminator needs room too: a 128-byte buffer takes at most 127 characters.
    if (!buffer || text.size() >= size) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

bool take_chosen_name(const QFileDialog& dialog, char* name) {
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return false;
    return copy_if_fits(platform::ui::path_bytes(files.first()), name, kNameBufferSize);
}

}  // namespace mirv::dialogs
