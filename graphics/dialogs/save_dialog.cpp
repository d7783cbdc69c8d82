/*
 * Runs Qt's file dialog to choose a file to write and returns its type code. With IP_OPTIONS it
 * feeds the hook of file_dialog_hook.cpp the messages a native dialog would send, sharing a
 * SaveDialogContext on the stack. The order is WM_INITDIALOG, then WM_COMMAND on each file-type
 * change and each OK, then WM_DESTROY after exec returns; only then are the context's flags copied
 * back.
 */
#include "save_dialog.h"

#include <QComboBox>

#include "chosen_type.h"
#include "dib/packed_dib.h"
#include "file_dialog_hook.h"
#include "file_dialog_setup.h"
#include "file_pairs.h"
#include "frame/library_texts.h"
#include "mirv32_messages.h"
#include "platform/ui/window_handle.h"
#include "save_dialog_context.h"
#include "sub_format_controls.h"

namespace mirv::dialogs {
namespace {

constexpr unsigned kSaveTitle = 1014;
constexpr unsigned kMetafileWildcards = 1012;
constexpr unsigned kBitmapWildcards = 1013;
constexpr int kWildcardRoom = 59;
// The bit count of a picture given only as a metafile: that of the display.
constexpr int kDisplayBitCount = 24;
constexpr WPARAM kSelectionChanged = 1;

using platform::ui::to_hwnd;

// Qt's file dialog that tells the hook of every OK, before it checks the
// name (and perhaps asks whether to replace the file).
class HookedFileDialog : public QFileDialog {
public:
    HookedFileDialog(QWidget* parent, bool hooked) : QFileDialog(parent), hooked_(hooked) {}

    // The hook runs before QFileDialog::accept, so the flags reflect this OK even when the base
    // class goes on to refuse or question the name.
    void accept() override {
        if (hooked_) file_dialog_hook(to_hwnd(this), WM_COMMAND, kOkButtonId, 0);
        QFileDialog::accept();
    }

private:
    bool hooked_;
};

int bit_count_of(HGLOBAL dib) {
    // Without a DIB, or with one that does not lock as valid, the sub-format list is built for 24
    // bits.
    if (!dib) return kDisplayBitCount;
    dib::LockedDib locked(dib);
    return locked.valid() ? locked.header().biBitCount : kDisplayBitCount;
}

void fill_default_name(char* name, bool metafile_entry, bool bitmap_entries) {
    std::string wildcards;
    if (metafile_entry) wildcards += library_string(kMetafileWildcards, kWildcardRoom);
    if (bitmap_entries) wildcards += library_string(kBitmapWildcards, kWildcardRoom);
    if (!wildcards.empty()) wildcards.pop_back();  // the final ';'
    copy_if_fits(wildcards, name, kNameBufferSize);
}

// The bitmap entry BMP is preselected for a DIB when both groups are shown.
int preselected_pair(bool metafile_entry, bool bitmap_entries, HMETAFILE metafile) {
    // Only with both entry groups and no metafile is pair 1 chosen, the first after the single
    // metafile entry; otherwise index 0 is chosen.
    return metafile_entry && bitmap_entries && !metafile ? 1 : 0;
}

// The hook's messages: WM_INITDIALOG now, WM_COMMAND from the file-type
// list whenever its selection changes.
void start_hook(HookedFileDialog& dialog, SaveDialogContext& context) {
    // WM_INITDIALOG must come first: it attaches the context to the dialog, and a WM_COMMAND sent
    // before that finds no context and is ignored.
    file_dialog_hook(to_hwnd(&dialog), WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&context));
    if (QComboBox* types = file_type_list_of(dialog))
        QObject::connect(types, &QComboBox::currentIndexChanged, &dialog, [&dialog, types] {
            file_dialog_hook(to_hwnd(&dialog), WM_COMMAND,
                             kFileTypeListId | (kSelectionChanged << 16),
                             reinterpret_cast<LPARAM>(types));
        });
}

}  // namespace

int run_save_dialog(HWND parent, char* name, HGLOBAL dib, DWORD* flags, bool metafile_entry,
                    bool bitmap_entries, HMETAFILE metafile) {
    if (!name || !flags || !can_show_file_dialog()) return 0;
    const std::vector<FilePair> pairs = save_dialog_pairs(metafile_entry, bitmap_entries);
    if (pairs.empty()) return 0;
    SaveDialogContext context;
    context.flags = *flags;
    for (const FilePair& pair : pairs) context.entry_types.push_back(pair.type);
    context.bit_count = bit_count_of(dib);
    if (!*name) fill_default_name(name, metafile_entry, bitmap_entries);

    // Without IP_OPTIONS the hook never runs, so context.flags stays the caller's value and *flags
    // is written back unchanged.
    const bool hooked = (*flags & IP_OPTIONS) != 0;
    HookedFileDialog dialog(platform::ui::to_widget(parent), hooked);
    set_up_file_dialog(dialog, pairs, kSaveTitle, name,
                       preselected_pair(metafile_entry, bitmap_entries, metafile));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (hooked) start_hook(dialog, context);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // This clears the property that points to the stack context before run_save_dialog returns.
    if (hooked) file_dialog_hook(to_hwnd(&dialog), WM_DESTROY, 0, 0);
    if (!accepted || !take_chosen_name(dialog, name)) return 0;

    *flags = context.flags;
    const FilePair& pair = pairs[static_cast<std::size_t>(selected_pair(dialog, pairs))];
    return chosen_type(name, pair.type);
}

}  // namespace mirv::dialogs
