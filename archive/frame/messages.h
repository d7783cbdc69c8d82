#pragma once
// The library's message helper: loads a message string and shows it,
// formatted with the arguments, under the caption "CORAX Problem".
//
// A message string is a printf-style template, but it is never handed to
// printf with the caller's arguments: each argument carries its kind (text
// or number), and each conversion of the template is filled from the
// argument at its position only when the kinds agree. A conversion without
// such an argument is left empty, so a template that asks for more or other
// arguments than a caller passes can never read memory it was not given.
#include <array>
#include <concepts>
#include <cstddef>
#include <span>

#include "platform/resources.h"
#include "platform/types.h"

namespace resources {
extern const platform::StringTable corax32;
}

namespace corax {

// One format argument of a message: a text (a null pointer reads as the
// empty text) or a whole number.
class MessageArgument {
public:
    MessageArgument(const char* text) : text_(text ? text : "") {}
    template <std::integral Number>
    MessageArgument(Number number) : number_(static_cast<long long>(number)), is_text_(false) {}

    bool is_text() const { return is_text_; }
    const char* text() const { return text_; }
    long long number() const { return number_; }

private:
    const char* text_ = "";
    long long number_ = 0;
    bool is_text_ = true;
};

// The room for a formatted message: at most 299 bytes and the terminator.
inline constexpr std::size_t kMessageTextSize = 300;

// Formats `templ` with `args` into `out` (at most `out_size` - 1 bytes,
// always terminated, never ending in a cut UTF-8 sequence). Conversions
// d i o u x X c take numbers, s takes texts, %% writes a '%'; flags, width
// and precision apply as in printf, length modifiers are accepted and
// ignored. Any other conversion ('*' widths and %n among them) is copied as
// it stands and takes no argument.
void format_message(const char* templ, std::span<const MessageArgument> args, char* out,
                    std::size_t out_size);

// Shows string `id` (or "Resource-String <id> missing") formatted with
// `args`; returns the message box's answer.
int show_message(HWND owner, int id, UINT style, std::span<const MessageArgument> args);

template <class... Args>
int show_resource_message(HWND owner, int id, UINT style, Args... args) {
    const std::array<MessageArgument, sizeof...(Args)> list{MessageArgument(args)...};
    return show_message(owner, id, style, list);
}

}  // namespace corax
