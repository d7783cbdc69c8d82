#pragma once
// The part of the library that needs Qt: metafiles (recorded, played and
// rendered by the GDI layer on QtGui), the wait box with its progress
// control, and the wait cursor. It is a module of its own, loaded on first
// use, so that a program that converts raster files never maps Qt.
#include "frame/frame_calls.h"
#include "mirv32.h"

namespace mirv {

// The module's services, one table.
struct QtHalf {
    // Metafiles. Results as the exported converters give them before a
    // failure is shown.
    IPRESULT (*wmf_to_metafile)(const char* file, IPPICTUREINFO* info);
    // A drawing, with progress and its failure shown.
    IPRESULT(*dxf_to_metafile)
    (const char* file, DWORD flags, IPCALLBACK callback, IPPICTUREINFO* info);
    IPRESULT(*filter_to_metafile)
    (const char* file, const char* filterPath, IPPICTUREINFO* info);
    int (*metafile_to_wmf)(const char* file, HMETAFILE metafile, const IPPICTUREINFO* info);
    IPRESULT(*metafile_to_dib)
    (HMETAFILE metafile, const IPRENDERSIZE* size, const IPPICTUREINFO* info);
    IPRESULT (*dib_to_metafile)(HGLOBAL dib, const IPRENDERSIZE* size, IPPICTUREINFO* info);
    void (*delete_metafile)(HMETAFILE metafile);

    // The window procedures of the progress control and the wait box.
    LRESULT (*progress_bar_proc)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT (*wait_box_proc)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    // Progress display. The wait box is null without a widget application,
    // the wait cursor null without a GUI application.
    void* (*open_wait_box)(HWND parent);
    void (*show_wait_box_position)(void* box, int percent);
    void (*close_wait_box)(void* box);
    void* (*show_wait_cursor)();
    void (*restore_cursor)(void* cursor);
    // Lets the application handle its events; the wait cursor is set again
    // should they have changed it.
    void (*process_events)(bool keep_wait_cursor);

    // The file dialogs (dialogs/open_dialog.h, dialogs/save_dialog.h) and
    // the save dialog's hook: a type code, 0 when the user cancels or no
    // dialog can be shown (no widget application).
    int (*open_dialog)(HWND parent, char* name, char* filterPath, bool metafiles, bool bitmaps);
    int (*save_dialog)(HWND parent, char* name, HGLOBAL dib, DWORD* flags, bool metafile_entry,
                       bool bitmap_entries, HMETAFILE metafile);
    LRESULT (*file_dialog_hook)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

// The module is the file mirv32qt.so; its one exported function hands out
// the table.
inline constexpr const char* kQtHalfModule = "MIRV32QT.DLL";
inline constexpr const char* kQtHalfEntry = "mirv32qt_table";

namespace qt {

// The table of the module's code where it is linked into the program
// itself (the library's own tests).
const QtHalf* linked_table();

}  // namespace qt
}  // namespace mirv
