// Lookups in the Windows profile file.
#include "platform/profile.h"

#include <algorithm>
#include <cstdlib>

#include "platform/key_file.h"

namespace platform {
namespace {

bool same_name(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string without_quotes(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

std::string profile_path() {
    if (std::string path = environment("WININI"); !path.empty()) return path;
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty()) config = environment("HOME") + "/.config";
    return config + "/tolvane/win.ini";
}

std::optional<std::string> profile_value(std::string_view section, std::string_view key) {
    const std::optional<KeyFile> file = read_key_file(profile_path());
    if (!file) return std::nullopt;
    for (const auto& [group_name, group] : file->groups) {
        if (!same_name(group_name, section)) continue;
        for (const auto& [name, value] : group)
            if (same_name(name, key)) return without_quotes(value);
    }
    return std::nullopt;
}

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view default_value) {
    return profile_value(section, key).value_or(std::string(default_value));
}

}  // namespace platform
