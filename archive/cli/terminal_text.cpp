#include "cli/terminal_text.h"

#include <unistd.h>

namespace corax_cli {
namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The range the second byte of a sequence must lie in (the first byte rules
// out overlong forms, surrogates and code points past U+10FFFF), and how
// many bytes the sequence has; 0 bytes for a byte that starts none.
struct Lead {
    std::size_t bytes;
    unsigned char second_low;
    unsigned char second_high;
};

Lead lead_of(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// The length of the printing character at `at`, or 0 when its first byte
// has to be escaped.
std::size_t printing_length(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) return byte >= 0x20 && byte != 0x7F ? 1 : 0;
    const Lead lead = lead_of(byte);
    if (lead.bytes == 0 || text.size() - at < lead.bytes) return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < lead.second_low || second > lead.second_high) return 0;
    for (std::size_t i = 2; i < lead.bytes; ++i)
        if (!is_continuation(static_cast<unsigned char>(text[at + i]))) return 0;
    const bool c1_control = byte == 0xC2 && second <= 0x9F;
    return c1_control ? 0 : lead.bytes;
}

void append_escape(std::string& out, unsigned char byte) {
    constexpr std::string_view kLettered = "\a\b\t\n\v\f\r";
    constexpr std::string_view kLetters = "abtnvfr";
    out += '\\';
    const std::size_t letter = kLettered.find(static_cast<char>(byte));
    if (letter != std::string_view::npos && byte != 0) {
        out += kLetters[letter];
        return;
    }
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

bool kept(std::string_view keep, char c) { return keep.find(c) != std::string_view::npos; }

}  // namespace

bool has_nonprinting(std::string_view text, std::string_view keep) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = printing_length(text, at);
        if (length == 0 && !kept(keep, text[at])) return true;
        at += length == 0 ? 1 : length;
    }
    return false;
}

std::string escape_nonprinting(std::string_view text, std::string_view keep) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = printing_length(text, at);
        if (length > 0) {
            out.append(text.substr(at, length));
            at += length;
            continue;
        }
        if (kept(keep, text[at]))
            out += text[at];
        else
            append_escape(out, static_cast<unsigned char>(text[at]));
        ++at;
    }
    return out;
}

bool is_terminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

}  // namespace corax_cli
