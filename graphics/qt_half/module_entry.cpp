// The entry of the module mirv32qt.so: it keeps the library's calls and
// hands out its table. Only this function is exported.
#include "frame/handles.h"
#include "progress/progress.h"
#include "qt_half.h"

namespace {

const mirv::FrameCalls* frame = nullptr;

}  // namespace

// The module's code reports progress and failures to the library, where
// the state of the process lives.
namespace mirv::progress {

int begin(HWND parent, IPCALLBACK callback) {
    return frame ? frame->begin_progress(parent, callback) : 0;
}

bool step(int percent) { return frame && frame->step_progress(percent); }

void end() {
    if (frame) frame->end_progress();
}

void set_tick() {
    if (frame) frame->set_tick();
}

void request_stop() {
    if (frame) frame->request_stop();
}

}  // namespace mirv::progress

namespace mirv {

IPRESULT import_failure(int code, DWORD flags) {
    return frame ? frame->import_failure(code, flags) : code;
}

int export_failure(int code, DWORD flags) {
    return frame ? frame->export_failure(code, flags) : code;
}

}  // namespace mirv

extern "C" __attribute__((visibility("default"))) const mirv::QtHalf* mirv32qt_table(
    const mirv::FrameCalls* calls) {
    frame = calls;
    return mirv::qt::linked_table();
}
