#pragma once
// The user's configuration files of the system: in the folder tolvane of
// $XDG_CONFIG_HOME, else of ~/.config.
#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {

inline std::string user_config_file(std::string_view name) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder = config && *config ? config : "";
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        folder = std::string(home ? home : "") + "/.config";
    }
    return folder + "/tolvane/" + std::string(name);
}

}  // namespace platform
