#pragma once
// The Windows profile (WIN.INI), read only: the file $WININI, else
// $XDG_CONFIG_HOME/tolvane/win.ini, else ~/.config/tolvane/win.ini. It is
// read again at every lookup, so a changed file is seen at once. Section and
// key names compare without case; a missing file is an empty profile.
#include <optional>
#include <string>
#include <string_view>

#include "platform/api.h"

namespace platform {

// The path of the profile file, from the environment.
PLATFORM_API std::string profile_path();

// The value of `key` in `section`, or nullopt when the profile has no such
// key. Blanks around the value are dropped, and so is a pair of double or
// single quotes around all of it.
PLATFORM_API std::optional<std::string> profile_value(std::string_view section,
                                                      std::string_view key);

// GetProfileString: the value, or `default_value` when the key is absent.
PLATFORM_API std::string GetProfileString(std::string_view section, std::string_view key,
                                          std::string_view default_value);

}  // namespace platform
