// The process-wide message box and beep dispatcher.
#include "platform/msgbox.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

// Built on first use, so a backend can be set or used from any point, even during static
// initialization.
MessageBoxBackend& message_box_backend() {
    static MessageBoxBackend backend;
    return backend;
}

BeepBackend& beep_backend() {
    static BeepBackend backend;
    return backend;
}

int stderr_message_box(const MessageBoxCall& call) {
    std::fprintf(stderr, "%s: %s\n", call.caption.c_str(), call.text.c_str());
    return default_answer(call.style);
}

}  // namespace

int default_answer(UINT style) {
    const int button = static_cast<int>((style & MB_DEFMASK) >> 8);  // 0, 1 or 2
    // The answer is whichever button is the default: MB_YESNOCANCEL with the second button as
    // default gives IDNO.
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL: return button == 0 ? IDOK : IDCANCEL;
        case MB_YESNO: return button == 0 ? IDYES : IDNO;
        case MB_YESNOCANCEL: return button == 0 ? IDYES : button == 1 ? IDNO : IDCANCEL;
        default: return IDOK;
    }
}

// Null text or caption become empty strings. Without a backend the text goes to stderr, and that
// path, like a backend that throws, returns the default answer.
int message_box(HWND owner, const char* text, const char* caption, UINT style) {
    MessageBoxCall call{owner, text ? text : "", caption ? caption : "", style};
    try {
        const MessageBoxBackend& backend = message_box_backend();
        return backend ? backend(call) : stderr_message_box(call);
    } catch (...) {
        return default_answer(style);
    }
}

MessageBoxBackend set_message_box_backend(MessageBoxBackend backend) {
    // Returns the backend set before, so a caller can restore it; setting an empty backend brings
    // back the stderr output.
    return std::exchange(message_box_backend(), std::move(backend));
}

void message_beep(UINT type) {
    // Exceptions from the backend are swallowed, so a beep never throws.
    try {
        const BeepBackend& backend = beep_backend();
        if (backend)
            backend(type);
        else
            std::fputc('\a', stderr);
    } catch (...) {
    }
}

BeepBackend set_beep_backend(BeepBackend backend) {
    return std::exchange(beep_backend(), std::move(backend));
}

}  // namespace platform
