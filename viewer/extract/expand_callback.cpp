#include "expand_callback.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <chrono>
#include <optional>
#include <string>

#include "extraction_ui.h"
#include "platform/ui/display_text.h"
#include "platform/ui/window_handle.h"
#include "progress_bar.h"

namespace tolvane {
namespace {

std::uint64_t SystemTicks() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

struct ProgressState {
    std::optional<std::string> current_file;
    std::uint64_t last_tick = 0;
    unsigned cursor_counter = 0;
    TickClock clock;
};

ProgressState& State() {
    static ProgressState state;
    return state;
}

std::uint64_t Now() { return State().clock ? State().clock() : SystemTicks(); }

void SaveCurrentFile(const ArchiveRequest* request) {
    State().current_file.reset();
    if (request && request->lpstrCurrentFile) State().current_file = request->lpstrCurrentFile;
}

void PaintProgress(const ArchiveRequest* request) {
    if (!request || !request->hWndProgress) return;
    const std::string& name = State().current_file ? *State().current_file : std::string();
    ShowProgressBar(platform::ui::to_widget(request->hWndProgress),
                    platform::ui::display_text(name), request->nPercent);
}

// Lets waiting events through and shows the next wait cursor, unless that
// happened 300 ms ago or less.
void PumpWhenDue() {
    ProgressState& state = State();
    const std::uint64_t now = Now();
    if (now - state.last_tick <= kPumpInterval) return;
    state.last_tick = now;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const unsigned which = state.cursor_counter++ % kWaitCursorCount;
    // The extraction shows a wait cursor for its whole run; this one
    // changes its picture.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(CurrentExtractionUi().wait_cursors[which]);
}

}  // namespace

void SetProgressTickClock(TickClock clock) { State().clock = std::move(clock); }

void ForgetProgressFileName() { State().current_file.reset(); }

}  // namespace tolvane

int ExpandCallback(int code, ArchiveRequest* request) {
    // The request may be null for polls; it is read only for codes 2 and 3.
    if (code == CXCB_FILE) tolvane::SaveCurrentFile(request);
    if (code == CXCB_PERCENT) tolvane::PaintProgress(request);
    tolvane::PumpWhenDue();
    return 0;
}
