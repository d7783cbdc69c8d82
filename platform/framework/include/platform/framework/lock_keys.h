#pragma once
// The state of the keyboard's lock keys, where the display reports it.
#include <optional>

#include "platform/framework/api.h"

struct TLockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The lock keys on an X11 display (read through the X keyboard extension,
// loaded at run time); nothing on other displays (Wayland, offscreen), where
// the indicators stay off.
FRAMEWORK_API std::optional<TLockKeys> ReadLockKeys();
