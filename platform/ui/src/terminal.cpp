#include "platform/ui/terminal.h"

#include <string_view>

#include "platform/ui/association.h"

namespace platform::ui {
namespace {

// A terminal emulator and the option after which the rest of its command
// line is the program to run with its arguments, each one argument.
struct Terminal {
    std::string_view program;
    std::string_view run_option;
};

constexpr Terminal kTerminals[] = {
    {"x-terminal-emulator", "-e"},  // the desktop's choice on Debian
    {"gnome-terminal", "--"},      {"konsole", "-e"}, {"xfce4-terminal", "-x"},
    {"mate-terminal", "-x"},       {"xterm", "-e"},
};

}  // namespace

std::optional<std::vector<std::string>> in_terminal(const std::vector<std::string>& command) {
    for (const Terminal& terminal : kTerminals) {
        std::optional<std::string> program = find_program(std::string(terminal.program));
        if (!program) continue;
        std::vector<std::string> wrapped{*program, std::string(terminal.run_option)};
        wrapped.insert(wrapped.end(), command.begin(), command.end());
        return wrapped;
    }
    return std::nullopt;
}

}  // namespace platform::ui
