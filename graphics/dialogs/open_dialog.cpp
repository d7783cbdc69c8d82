/*
 * Runs Qt's file dialog to choose a file to read and reports its type code, taken from the
 * extension or else from the selected pair. For an installed filter it also copies the filter's
 * library path.
 */
#include "open_dialog.h"

#include "chosen_type.h"
#include "file_dialog_setup.h"
#include "file_pairs.h"
#include "frame/library_texts.h"
#include "platform/ui/window_handle.h"

namespace mirv::dialogs {
namespace {

constexpr unsigned kOpenTitle = 1005;
constexpr std::size_t kFilterPathSize = 260;

void fill_default_name(char* name, bool metafiles, bool bitmaps) {
    const DWORD groups = (metafiles ? IP_DIB : 0) | (bitmaps ? IP_META : 0);
    copy_if_fits(import_extensions(groups), name, kNameBufferSize);
}

}  // namespace

int run_open_dialog(HWND parent, char* name, char* filter_path, bool metafiles, bool bitmaps) {
    if (!name || !can_show_file_dialog()) return 0;
    const std::vector<FilePair> pairs = open_dialog_pairs(metafiles, bitmaps);
    if (pairs.empty()) return 0;
    // Only an empty name is replaced; a given initial name is shown as it is.
    if (!*name) fill_default_name(name, metafiles, bitmaps);

    QFileDialog dialog(platform::ui::to_widget(parent));
    set_up_file_dialog(dialog, pairs, kOpenTitle, name, 0);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || !take_chosen_name(dialog, name)) return 0;

    const FilePair& pair = pairs[static_cast<std::size_t>(selected_pair(dialog, pairs))];
    const int type = chosen_type(name, pair.type);
    // By then name already holds the chosen file, yet a filter path longer than 259 bytes still
    // makes the call return 0.
    if (type == IPT_FLT && !copy_if_fits(pair.filter_path, filter_path, kFilterPathSize)) return 0;
    return type;
}

}  // namespace mirv::dialogs
