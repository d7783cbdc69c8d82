// The progress reporting state of the process and its three display
// modes: callback, wait box, wait cursor. The box and the cursor belong to
// the Qt half of the library, used only where Qt runs in the process.
#include "progress.h"

#include "frame/qt_half_loader.h"

namespace mirv::progress {

namespace {

struct State {
    bool busy = false;
    IPCALLBACK callback = nullptr;
    const QtHalf* qt = nullptr;
    void* box = nullptr;
    void* cursor = nullptr;
    bool stop = false;
    bool tick = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

int begin(HWND parent, IPCALLBACK callback) {
    State& s = state();
    if (s.busy) return IPE_BUSY;
    s.busy = true;
    s.stop = false;
    s.tick = false;
    if (callback) {
        s.callback = callback;
        return 0;
    }
    // Without Qt in the process there is no window to own a box, no cursor
    // and no event to handle: no display then.
    s.qt = qt_half_for_display();
    if (!s.qt) return 0;
    if (parent)
        s.box = s.qt->open_wait_box(parent);
    else
        s.cursor = s.qt->show_wait_cursor();
    return 0;
}

bool step(int percent) {
    State& s = state();
    if (s.callback) return s.callback() == 0;
    if (s.tick && s.box) {
        s.qt->show_wait_box_position(s.box, percent);
        s.tick = false;
    }
    if (s.qt) s.qt->process_events(s.cursor != nullptr);
    return s.stop;
}

void end() {
    State& s = state();
    if (s.qt) {
        if (s.box) s.qt->close_wait_box(s.box);
        if (s.cursor) s.qt->restore_cursor(s.cursor);
    }
    s.box = nullptr;
    s.cursor = nullptr;
    s.qt = nullptr;
    s.busy = false;
    s.callback = nullptr;
}

void set_tick() { state().tick = true; }
void request_stop() { state().stop = true; }

}  // namespace mirv::progress
