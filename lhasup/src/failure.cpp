#include "failure.h"

#include "platform/msgbox.h"
#include "platform/resources.h"

namespace resources {
extern const platform::StringTable lhasup32;
}

namespace lhasup {
namespace {

constexpr unsigned caption_id = 1;

std::string text(unsigned id) {
    const char* found = platform::find_string(resources::lhasup32, id);
    return found ? found : std::string();
}

}  // namespace

void fail(int code, const std::string& detail) { throw Failure{code, detail}; }

void report(const ArchiveRequest& request, int code, const std::string& detail) {
    if (code == CX_OK || code == CX_STOPPED || code == CX_BUSY) return;
    std::string message = text(static_cast<unsigned>(code));
    if (message.empty()) message = "Error " + std::to_string(code);
    if (!detail.empty()) message += ": " + detail;
    platform::message_box(request.hWnd, message.c_str(), text(caption_id).c_str(), MB_ICONERROR);
}

}  // namespace lhasup
