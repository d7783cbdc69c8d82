#pragma once
// Programs that need a terminal (desktop entries with Terminal=true, the
// editors of $VISUAL and $EDITOR) run inside the desktop's terminal
// emulator; started on their own they would have no screen and no keyboard.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/api.h"

namespace platform::ui {

// The command that runs `command` in a terminal emulator: Debian's
// x-terminal-emulator, else the first installed of the common ones; nullopt
// when there is none.
PLATFORM_UI_API std::optional<std::vector<std::string>> in_terminal(
    const std::vector<std::string>& command);

}  // namespace platform::ui
