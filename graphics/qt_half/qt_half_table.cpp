// The table of the Qt half: the metafile converters and window procedures
// as they are, and the progress display on Qt widgets and cursors.
#include <QApplication>
#include <QCursor>
#include <QPointer>

#include "dialogs/file_dialog_hook.h"
#include "dialogs/open_dialog.h"
#include "dialogs/save_dialog.h"
#include "mirv32_messages.h"
#include "platform/gdi/metafile.h"
#include "platform/ui/wait_cursor.h"
#include "progress/wait_box.h"
#include "qt_calls.h"
#include "qt_half.h"

namespace mirv::qt {
namespace {

// Widgets need a QApplication, while the cursor only needs a QGuiApplication.
bool have_widgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
bool have_gui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// The box is watched: its owner may destroy it with itself.
using WatchedBox = QPointer<WaitBox>;

void* open_wait_box(HWND parent) {
    // Without a parent or a widget application the handle is null, and show_wait_box_position and
    // close_wait_box accept null.
    if (!parent || !have_widgets()) return nullptr;
    auto* box = new WaitBox(static_cast<QWidget*>(parent));
    box->show();
    // The caller gets a heap QPointer rather than the box, so later calls can tell whether the
    // owner has already destroyed it.
    return new WatchedBox(box);
}

void show_wait_box_position(void* handle, int percent) {
    auto* box = static_cast<WatchedBox*>(handle);
    // Once the box is gone, positions are silently dropped.
    if (box && *box)
        progress_bar_proc((*box)->progress(), PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

void close_wait_box(void* handle) {
    auto* box = static_cast<WatchedBox*>(handle);
    if (!box) return;
    // The box is deleted only if it is still alive. The QPointer itself is always freed, so each
    // handle may be closed only once.
    if (*box) delete box->data();
    delete box;
}

// The cursor stays a wait cursor for as long as the returned object lives, and restore_cursor
// deletes it.
void* show_wait_cursor() { return have_gui() ? new platform::ui::WaitCursor : nullptr; }

void restore_cursor(void* cursor) { delete static_cast<platform::ui::WaitCursor*>(cursor); }

void process_events(bool keep_wait_cursor) {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Handling events may have changed the override cursor, so the wait cursor is set again.
    if (keep_wait_cursor && have_gui())
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
}

void delete_metafile(HMETAFILE metafile) { DeleteMetaFile(metafile); }

// Designated initialisers must follow the member order of QtHalf, so a new entry goes in at the
// same place in both.
constexpr QtHalf kTable{
    .wmf_to_metafile = wmf_to_metafile,
    .dxf_to_metafile = dxf_to_metafile,
    .filter_to_metafile = filter_to_metafile,
    .metafile_to_wmf = metafile_to_wmf,
    .metafile_to_dib = metafile_to_dib,
    .dib_to_metafile = dib_to_metafile,
    .delete_metafile = delete_metafile,
    .progress_bar_proc = progress_bar_proc,
    .wait_box_proc = wait_box_proc,
    .open_wait_box = open_wait_box,
    .show_wait_box_position = show_wait_box_position,
    .close_wait_box = close_wait_box,
    .show_wait_cursor = show_wait_cursor,
    .restore_cursor = restore_cursor,
    .process_events = process_events,
    .open_dialog = dialogs::run_open_dialog,
    .save_dialog = dialogs::run_save_dialog,
    .file_dialog_hook = dialogs::file_dialog_hook,
};

}  // namespace

const QtHalf* linked_table() { return &kTable; }

}  // namespace mirv::qt
