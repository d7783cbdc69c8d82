// Lookups in the Windows profile file.
#include "platform/profile.h"

#include <cstdlib>

#include "ini_text.h"
#include "platform/key_file.h"
#include "user_config.h"

namespace platform {
using ini::same_name;

// A set but empty WININI counts as unset, so the path then falls back to win.ini in the user's
// configuration folder.
std::string profile_path() {
    if (const char* path = std::getenv("WININI"); path && *path) return path;
    return user_config_file("win.ini");
}

// The file is read again on each call. Sections and keys match by same_name, and the first match
// in file order wins; if a matching section lacks the key, later sections of the same name are
// still searched.
std::optional<std::string> profile_value(std::string_view section, std::string_view key) {
    const std::optional<KeyFile> file = read_key_file(profile_path());
    if (!file) return std::nullopt;
    for (const auto& [group_name, group] : file->groups) {
        if (!same_name(group_name, section)) continue;
        for (const auto& [name, value] : group)
            if (same_name(name, key)) return std::string(ini::without_quotes(value));
    }
    return std::nullopt;
}

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view default_value) {
    // The default is given both when the file cannot be read and when the key is absent.
    return profile_value(section, key).value_or(std::string(default_value));
}

}  // namespace platform
