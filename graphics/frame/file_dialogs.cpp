// The file dialogs and the save dialog's exported hook, answered by the
// Qt half.
#include "file_dialogs.h"

#include "qt_half_loader.h"

namespace mirv {

int ask_file_to_open(HWND parent, char* name, char* filter_path, bool metafiles, bool bitmaps) {
    // Without a Qt half for a display the result is 0, as if the dialog were cancelled.
    const QtHalf* qt = qt_half_for_display();
    return qt ? qt->open_dialog(parent, name, filter_path, metafiles, bitmaps) : 0;
}

int ask_file_to_save(HWND parent, char* name, HGLOBAL dib, DWORD* flags, bool metafile_entry,
                     bool bitmap_entries, HMETAFILE metafile) {
    const QtHalf* qt = qt_half_for_display();
    return qt ? qt->save_dialog(parent, name, dib, flags, metafile_entry, bitmap_entries, metafile)
              : 0;
}

}  // namespace mirv

extern "C" LRESULT OpenFileNameDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null dialog answers 0 without asking for the Qt half; otherwise the Qt half answers the
    // hook, or the answer is 0 when there is none.
    const mirv::QtHalf* qt = dialog ? mirv::qt_half_for_display() : nullptr;
    return qt ? qt->file_dialog_hook(dialog, message, wParam, lParam) : 0;
}
