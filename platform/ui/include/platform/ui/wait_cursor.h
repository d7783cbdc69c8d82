#pragma once
// The wait cursor for the lifetime of the object; the previous cursor comes
// back when it ends. Without a GUI application (a command-line program, a
// library called from one) it does nothing.
#include "platform/ui/api.h"

namespace platform::ui {

class PLATFORM_UI_API WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool shown_;
};

}  // namespace platform::ui
