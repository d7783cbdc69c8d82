/*
 * Error manager callbacks for the JPEG library. attach starts from the library's standard manager
 * and replaces its exit, emit and output handlers. output_message formats the text and shows it in
 * a box. emit_message filters warnings and trace messages. error_exit and fail store a nonzero
 * fatal_code and longjmp to the buffer the converter set with setjmp. code_of_fatal turns the
 * stored code into a library result.
 */
#include "jpeg_messages.h"

#include <jerror.h>

#include "mirv32.h"
#include "platform/msgbox.h"

namespace mirv::jpeg {
namespace {

constexpr const char* kCaption = "JPEG Message";

ErrorManager& manager_of(j_common_ptr info) { return *reinterpret_cast<ErrorManager*>(info->err); }

// Never lets an exception into the library's C frames.
void show(const char* text) noexcept {
    try {
        platform::message_box(nullptr, text, kCaption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    } catch (...) {
    }
}

void output_message(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    show(text);
}

// Warnings (level -1): the first of a picture, further ones only at trace
// level 3; trace messages at the trace level asked for.
void emit_message(j_common_ptr info, int level) {
    jpeg_error_mgr* err = info->err;
    const bool quiet = manager_of(info).quiet;
    if (level < 0) {
        // Warnings are counted even when quiet or not shown, so at a trace level below 3 only the
        // first warning of a picture appears.
        if (!quiet && (err->num_warnings == 0 || err->trace_level >= 3)) output_message(info);
        err->num_warnings++;
    } else if (!quiet && err->trace_level >= level) {
        output_message(info);
    }
}

void error_exit(j_common_ptr info) {
    output_message(info);
    ErrorManager& m = manager_of(info);
    // A message code of 0 becomes -1, so fatal_code never reads as "no error" after a jump; -1
    // later maps to IPE_CONVERT.
    m.fatal_code = info->err->msg_code ? info->err->msg_code : -1;
    // longjmp runs no destructors, so anything on the stack between the setjmp and here is
    // abandoned as it stands.
    std::longjmp(m.jump, 1);
}

}  // namespace

jpeg_error_mgr* attach(ErrorManager& m, bool quiet) {
    // The standard manager fills in every default first; only the three handlers and our own
    // fields change.
    jpeg_std_error(&m.pub);
    m.pub.error_exit = error_exit;
    m.pub.emit_message = emit_message;
    m.pub.output_message = output_message;
    m.quiet = quiet;
    m.fatal_code = 0;
    return &m.pub;
}

void fail(j_common_ptr info, const char* text) {
    show(text);
    ErrorManager& m = manager_of(info);
    m.fatal_code = -1;
    std::longjmp(m.jump, 1);
}

int code_of_fatal(int message_code) {
    // Memory errors become IPE_MEMORY, write errors IPE_WRITE, and empty or short input IPE_EOF;
    // every other code becomes IPE_CONVERT.
    switch (message_code) {
        case JERR_OUT_OF_MEMORY:
        case JERR_NO_BACKING_STORE: return IPE_MEMORY;
        case JERR_FILE_WRITE: return IPE_WRITE;
        case JERR_INPUT_EMPTY:
        case JERR_INPUT_EOF: return IPE_EOF;
        default: return IPE_CONVERT;
    }
}

}  // namespace mirv::jpeg
