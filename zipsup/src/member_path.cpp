#include "member_path.h"

#include <algorithm>

#include "platform/path.h"

namespace zipsup {
namespace {

bool is_drive_letter(std::string_view component) {
    return component.size() == 2 && component[1] == ':' &&
           ((component[0] >= 'A' && component[0] <= 'Z') ||
            (component[0] >= 'a' && component[0] <= 'z'));
}

std::string without_control_characters(std::string_view component) {
    std::string text(component);
    std::replace_if(
        text.begin(), text.end(),
        [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7F;
        },
        '_');
    return text;
}

}  // namespace

std::vector<std::string> member_path_components(std::string_view name) {
    std::vector<std::string> components;
    std::size_t at = 0;
    // Using `<=` handles the text after the last separator, or an empty name, exactly once. Then
    // `at` moves past the end.
    while (at <= name.size()) {
        std::size_t end = at;
        while (end < name.size() && !platform::is_separator(name[end])) ++end;
        const std::string_view component = name.substr(at, end - at);
        // A drive letter is dropped only as the very first component of the name.
        const bool drive = components.empty() && at == 0 && is_drive_letter(component);
        // For example, "C:\a\..\..\b" yields ["b"]. "C:" is dropped, "a" is taken back by the
        // first "..", and the second ".." is dropped at the top.
        if (component == "..") {
            // Climbs one level, but never above the top.
            if (!components.empty()) components.pop_back();
        } else if (!component.empty() && component != "." && !drive) {
            // For example, "b" followed by byte 0x01 becomes "b_".
            components.push_back(without_control_characters(component));
        }
        at = end + 1;
    }
    return components;
}

}  // namespace zipsup
