// Error texts and the error message box.
#include <cstring>

#include "library_state.h"
#include "library_strings.h"
#include "mirv32.h"
#include "platform/msgbox.h"

namespace {

constexpr const char* kInvalidCode = "Ungültiges Fehlerkennzeichen";
constexpr const char* kCaption = "MIRAVEL Grafikbibliothek...";

}  // namespace

extern "C" {

// Writes into the library state's single error buffer, so each call overwrites the text an earlier
// call returned; a negative code, or one with no string, gets the invalid-code text.
const char* ipErrorText(int code) {
    char* buffer = mirv::library_state().error_text;
    int size = static_cast<int>(sizeof mirv::library_state().error_text);
    if (code < 0 || mirv::load_library_string(static_cast<unsigned>(code), buffer, size) == 0)
        std::strcpy(buffer, kInvalidCode);
    return buffer;
}

// Returns the message box's own result.
int ipErrorMsg(int code) {
    return platform::message_box(nullptr, ipErrorText(code), kCaption,
                                 MB_SYSTEMMODAL | MB_ICONERROR);
}

}  // extern "C"
