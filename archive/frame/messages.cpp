#include "frame/messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/msgbox.h"

namespace corax {
namespace {

constexpr int kTemplateSize = 200;  // at most 198 characters are loaded

constexpr std::string_view kFlags = "-+ #0";
constexpr std::string_view kLengthModifiers = "hljztLq";
constexpr std::string_view kNumberConversions = "diouxXc";
// Widths and precisions of more digits than this are not taken: no message
// needs them, and a huge width would only make printf pad for nothing.
constexpr std::size_t kMostDigits = 3;

// One conversion of a template, read from the character after its '%'.
struct Conversion {
    std::string_view layout;  // flags, width and precision, as printf takes them
    char letter = '\0';       // the conversion character; '\0' when there is none
    std::size_t length = 0;   // characters after the '%', the letter included
};

std::size_t skip_digits(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at;
}

// Reads the conversion at the start of `text`; a width or precision with
// too many digits leaves the letter '\0', so that the text is copied.
Conversion read_conversion(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && kFlags.find(text[at]) != std::string_view::npos) ++at;
    const std::size_t width_start = at;
    at = skip_digits(text, at);
    bool too_long = at - width_start > kMostDigits;
    if (at < text.size() && text[at] == '.') {
        const std::size_t precision_start = ++at;
        at = skip_digits(text, at);
        too_long = too_long || at - precision_start > kMostDigits;
    }
    Conversion conversion;
    conversion.layout = text.substr(0, at);
    while (at < text.size() && kLengthModifiers.find(text[at]) != std::string_view::npos) ++at;
    if (at < text.size() && !too_long) {
        conversion.letter = text[at];
        conversion.length = at + 1;
    }
    return conversion;
}

bool takes_number(char letter) {
    return letter != '\0' && kNumberConversions.find(letter) != std::string_view::npos;
}

// Formats one argument by the conversion's layout; nothing when the
// argument is of another kind than the conversion takes.
std::string formatted_argument(const Conversion& conversion, const MessageArgument& argument) {
    std::string spec = "%";
    spec.append(conversion.layout);
    char piece[kMessageTextSize] = "";
    if (conversion.letter == 's' && argument.is_text()) {
        spec += 's';
        std::snprintf(piece, sizeof piece, spec.c_str(), argument.text());
    } else if (conversion.letter == 'c' && !argument.is_text()) {
        spec += 'c';
        std::snprintf(piece, sizeof piece, spec.c_str(),
                      static_cast<int>(static_cast<unsigned char>(argument.number())));
    } else if (takes_number(conversion.letter) && !argument.is_text()) {
        spec.append("ll").append(1, conversion.letter);
        if (conversion.letter == 'd' || conversion.letter == 'i')
            std::snprintf(piece, sizeof piece, spec.c_str(), argument.number());
        else
            std::snprintf(piece, sizeof piece, spec.c_str(),
                          static_cast<unsigned long long>(argument.number()));
    }
    return piece;
}

bool is_taken(char letter) { return letter == 's' || takes_number(letter); }

// Drops a UTF-8 sequence that a cut left incomplete at the end of `text`.
void trim_partial_utf8(char* text) {
    std::size_t n = std::strlen(text);
    std::size_t start = n;
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return;
    unsigned char lead = static_cast<unsigned char>(text[start - 1]);
    std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (n - (start - 1) < need) text[start - 1] = '\0';
}

}  // namespace

void format_message(const char* templ, std::span<const MessageArgument> args, char* out,
                    std::size_t out_size) {
    if (out_size == 0) return;
    const std::string_view text = templ ? templ : "";
    std::string formatted;
    std::size_t next_argument = 0;
    for (std::size_t at = 0; at < text.size() && formatted.size() < out_size;) {
        const std::size_t percent = std::min(text.find('%', at), text.size());
        formatted.append(text.substr(at, percent - at));
        if (percent == text.size()) break;
        const std::string_view rest = text.substr(percent + 1);
        if (rest.starts_with('%')) {
            formatted += '%';
            at = percent + 2;
            continue;
        }
        const Conversion conversion = read_conversion(rest);
        if (!is_taken(conversion.letter)) {
            formatted += '%';  // copied as it stands, taking no argument
            at = percent + 1;
            continue;
        }
        if (next_argument < args.size())
            formatted += formatted_argument(conversion, args[next_argument]);
        ++next_argument;
        at = percent + 1 + conversion.length;
    }
    const std::size_t kept = std::min(formatted.size(), out_size - 1);
    std::memcpy(out, formatted.data(), kept);
    out[kept] = '\0';
    trim_partial_utf8(out);
}

int show_message(HWND owner, int id, UINT style, std::span<const MessageArgument> args) {
    char* block = static_cast<char*>(std::calloc(kTemplateSize + kMessageTextSize, 1));
    if (!block) {
        platform::message_beep(0);
        return 0;
    }
    char* templ = block;
    char* text = block + kTemplateSize;
    if (id < 0 || platform::load_string(resources::corax32, static_cast<unsigned>(id), templ,
                                        kTemplateSize - 1) == 0)
        std::snprintf(templ, kTemplateSize, "Resource-String %d missing", id);
    format_message(templ, args, text, kMessageTextSize);

    int answer = platform::message_box(owner, text, "CORAX Problem", style);
    std::free(block);
    return answer;
}

}  // namespace corax
