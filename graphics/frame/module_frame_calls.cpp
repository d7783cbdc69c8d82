// A module's side of the library's calls (frame/frame_calls.h): its code
// reports progress and failures to the library, and asks it for the quiet
// setting, through the calls its entry was given.
#include "frame/frame_calls.h"
#include "frame/handles.h"
#include "frame/library_texts.h"
#include "progress/progress.h"

namespace {

const mirv::FrameCalls* frame = nullptr;

}  // namespace

namespace mirv {

void use_frame_calls(const FrameCalls* calls) { frame = calls; }

bool quiet_setting() { return frame && frame->quiet(); }

IPRESULT import_failure(int code, DWORD flags) {
    return frame ? frame->import_failure(code, flags) : code;
}

int export_failure(int code, DWORD flags) {
    return frame ? frame->export_failure(code, flags) : code;
}

std::string library_string(unsigned id, int room) {
    return frame ? string_loaded_by(frame->load_string, id, room) : std::string{};
}

std::string error_text(int code) { return frame ? frame->error_text(code) : std::string{}; }

std::string import_extensions(DWORD flags) {
    return frame ? frame->import_extensions(flags) : std::string{};
}

}  // namespace mirv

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
