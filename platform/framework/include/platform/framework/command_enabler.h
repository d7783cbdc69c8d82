#pragma once
// The question "is command `id` available?" as it travels along the command
// route. The first target that answers marks it handled; a command that no
// target answers for is disabled.
#include "platform/framework/api.h"

class FRAMEWORK_API TCommandEnabler {
public:
    explicit TCommandEnabler(unsigned id) : id_(id) {}

    unsigned GetId() const { return id_; }

    // Answers the question; marks the enabler handled.
    void Enable(bool enable = true) {
        enabled_ = enable;
        handled_ = true;
    }

    // Optional check mark (Window menu entries, toggles).
    void SetCheck(bool checked) { checked_ = checked; }

    bool IsHandled() const { return handled_; }
    bool IsEnabled() const { return handled_ && enabled_; }
    bool IsChecked() const { return checked_; }

private:
    unsigned id_;
    bool enabled_ = false;
    bool handled_ = false;
    bool checked_ = false;
};
