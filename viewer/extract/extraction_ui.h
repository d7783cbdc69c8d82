#pragma once
// What an extraction shows while it runs, handed in by the application:
// the main window (disabled meanwhile, owner of the archive library's
// message boxes), the status bar the progress is drawn into, and the eight
// wait cursors shown in turn.
#include <QCursor>
#include <QPointer>
#include <QWidget>
#include <array>

#include "platform/resource_table.h"

namespace tolvane {

inline constexpr int kWaitCursorCount = 8;
using WaitCursors = std::array<QCursor, kWaitCursorCount>;

struct ExtractionUi {
    QPointer<QWidget> frame;
    QPointer<QWidget> status_bar;
    WaitCursors wait_cursors;
    // Where set, the wait cursors are loaded from these resources when an
    // extraction first needs them (not while the program starts).
    const platform::Resources* cursor_resources = nullptr;
};

// Installs what later extractions use.
void SetExtractionUi(const ExtractionUi& ui);

// What extractions use now. A frame or status bar not handed in is taken
// from the running application's main window; until the application hands
// in its cursors (or their resources), all eight are the system's wait
// cursor.
ExtractionUi CurrentExtractionUi();

// The wait cursors 301 to 308 of `resources`.
WaitCursors LoadWaitCursors(const platform::Resources& resources);

}  // namespace tolvane
