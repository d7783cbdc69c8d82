/*
 * Keeps one process-wide ExtractionUi that the application installs and each extraction reads a
 * copy of. Until something is installed, all eight cursors are the system's wait cursor. Cursors
 * handed in as resources are loaded on the first read, and the resource pointer is then cleared so
 * they load only once. Each read fills a missing frame or status bar from the running
 * application's main window without storing it back, so a main window made later is still found.
 */
#include "extraction_ui.h"

#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/status_bar.h"
#include "platform/ui/resource_image.h"

namespace tolvane {
namespace {

// The eight wait cursors are the resource numbers counted up from here, 301 to 308.
constexpr unsigned kFirstWaitCursor = 301;

ExtractionUi& InstalledUi() {
    static ExtractionUi ui = [] {
        ExtractionUi none;
        none.wait_cursors.fill(QCursor(Qt::WaitCursor));
        return none;
    }();
    return ui;
}

}  // namespace

void SetExtractionUi(const ExtractionUi& ui) { InstalledUi() = ui; }

ExtractionUi CurrentExtractionUi() {
    ExtractionUi& installed = InstalledUi();
    if (installed.cursor_resources) {
        installed.wait_cursors = LoadWaitCursors(*installed.cursor_resources);
        installed.cursor_resources = nullptr;
    }
    ExtractionUi ui = installed;
    TApplication* app = TApplication::Current();
    TDecoratedMDIFrame* main_window = app ? app->GetMainWindow() : nullptr;
    if (!ui.frame) ui.frame = main_window;
    if (!ui.status_bar && main_window) ui.status_bar = main_window->GetStatusBar();
    return ui;
}

WaitCursors LoadWaitCursors(const platform::Resources& resources) {
    WaitCursors cursors;
    for (int i = 0; i < kWaitCursorCount; ++i)
        cursors[i] = platform::ui::resource_cursor(
            resources.image(platform::ImageKind::Cursor, kFirstWaitCursor + i));
    return cursors;
}

}  // namespace tolvane
