// The library's side of the calls its modules make (frame/frame_calls.h).
#include "frame_calls.h"
#include "handles.h"
#include "library_state.h"
#include "library_strings.h"
#include "library_texts.h"
#include "progress/progress.h"

namespace mirv {
namespace {

// Reads the setting that each import and export call stores from IP_QUIET.
bool quiet() { return library_state().quiet; }

// The table handed to every loaded module; each entry is the library's own implementation, so a
// module's progress, failure, quiet and text calls all land here.
const FrameCalls kFrameCalls{
    .set_tick = progress::set_tick,
    .request_stop = progress::request_stop,
    .begin_progress = progress::begin,
    .step_progress = progress::step,
    .end_progress = progress::end,
    .import_failure = import_failure,
    .export_failure = export_failure,
    .quiet = quiet,
    .load_string = load_library_string,
    .error_text = ipErrorText,
    .import_extensions = ipGetImportExtensions,
};

}  // namespace

const FrameCalls& library_frame_calls() { return kFrameCalls; }

bool quiet_setting() { return quiet(); }

std::string library_string(unsigned id, int room) {
    return string_loaded_by(load_library_string, id, room);
}

// Copies ipErrorText's shared buffer, so the string survives later calls that overwrite it.
std::string error_text(int code) { return ipErrorText(code); }

std::string import_extensions(DWORD flags) { return ipGetImportExtensions(flags); }

}  // namespace mirv
