#pragma once
// The error manager handed to the JPEG library: its messages go to "JPEG
// Message" boxes through the platform's dispatcher, warnings only the first
// of a picture and none under the quiet setting, and a fatal error jumps
// back to the converter that set `jump` instead of ending the process.
#include <csetjmp>
#include <cstdio>  // the JPEG library header needs FILE

#include <jpeglib.h>

namespace mirv::jpeg {

struct ErrorManager {
    jpeg_error_mgr pub;  // first, so that the library's pointer is ours
    std::jmp_buf jump;
    bool quiet = false;
    // The message code of the fatal error that jumped, 0 before.
    int fatal_code = 0;
};

// Fills in the manager and returns what the library's err field takes.
jpeg_error_mgr* attach(ErrorManager& m, bool quiet);

// Shows the text as the library's messages are shown, then jumps back as
// a fatal library error does; for limits the converter itself enforces.
[[noreturn]] void fail(j_common_ptr info, const char* text);

// The library-wide code a fatal error becomes.
int code_of_fatal(int message_code);

}  // namespace mirv::jpeg
