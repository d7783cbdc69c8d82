#pragma once
// What a module of the library (its Qt half, its TIFF half) calls back in
// the library: the progress state of the process, the showing of failures
// and the quiet setting live there, once.
#include "mirv32.h"

namespace mirv {

struct FrameCalls {
    void (*set_tick)();
    void (*request_stop)();
    int (*begin_progress)(HWND parent, IPCALLBACK callback);
    bool (*step_progress)(int percent);
    void (*end_progress)();
    IPRESULT (*import_failure)(int code, DWORD flags);
    int (*export_failure)(int code, DWORD flags);
    bool (*quiet)();
    // The library's texts (frame/library_texts.h).
    int (*load_string)(unsigned id, char* buffer, int size);
    const char* (*error_text)(int code);
    const char* (*import_extensions)(DWORD flags);
};

// The calls of the library, as handed to its modules.
const FrameCalls& library_frame_calls();

// Whether the quiet setting is on: read from the library's state in the
// library, through FrameCalls in a module.
bool quiet_setting();

// In a module: the library's calls, kept by the module's entry. The
// module's progress, failure and quiet functions go through them.
void use_frame_calls(const FrameCalls* calls);

}  // namespace mirv
