#pragma once
// The options the window system's toolkit takes from a program's command
// line itself (-platform NAME, -style NAME, -reverse, ...). A program that
// checks its own options before the toolkit starts (so that --help and a
// mistake are answered without a display) leaves these out of the check.
#include <string>
#include <vector>

#include "platform/ui/api.h"

namespace platform::ui {

// `words` without the toolkit's own options and their values; "--" and
// every word after it stay.
PLATFORM_UI_API std::vector<std::string> without_qt_options(const std::vector<std::string>& words);

}  // namespace platform::ui
