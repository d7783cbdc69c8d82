/*
 * Turns a failure code into either a thrown Failure or a message box built from the module's
 * string table, whose entries are looked up by the result code itself.
 */
#include "support_module/request_failure.h"

#include "platform/msgbox.h"

namespace support_module {
namespace {

constexpr unsigned caption_id = 1;

// A string the table lacks gives an empty text, so report() can tell it apart and fall back to a
// numbered message.
std::string text(const platform::StringTable& strings, unsigned id) {
    const char* found = platform::find_string(strings, id);
    return found ? found : std::string();
}

}  // namespace

void fail(int code, const std::string& detail) { throw Failure{code, detail}; }

void report(const platform::StringTable& strings, const ArchiveRequest& request, int code,
            const std::string& detail) {
    if (code == CX_OK || code == CX_STOPPED || code == CX_BUSY) return;
    std::string message = text(strings, static_cast<unsigned>(code));
    // A code without text still names itself: for example "Error 42: a.arc" when the detail is
    // "a.arc".
    if (message.empty()) message = "Error " + std::to_string(code);
    if (!detail.empty()) message += ": " + detail;
    platform::message_box(request.hWnd, message.c_str(), text(strings, caption_id).c_str(),
                          MB_ICONERROR);
}

}  // namespace support_module
