/*
 * Expands a printf-style format with a list of values: each %s, %d, %u or %i takes the next value
 * in turn and prints it as text, and %% prints one percent sign. Flags, width and length modifiers
 * are parsed only to be skipped. Other conversions are dropped, and a conversion with no value
 * left prints nothing.
 */
#include "platform/framework/format_text.h"

namespace {

// A string value is returned as it is; any other value is read as a long long and printed in
// decimal.
std::string ValueText(const TFormatValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::to_string(std::get<long long>(value));
}

// Length of the conversion starting at format[at] ('%'): flags, width and
// length modifiers up to and including the conversion letter.
std::size_t ConversionLength(std::string_view format, std::size_t at) {
    std::size_t end = at + 1;
    while (end < format.size() &&
           std::string_view("-+ #0123456789.lh").find(format[end]) != std::string_view::npos)
        ++end;
    // When the format ends before a conversion letter, the rest of the string counts as the
    // conversion. For example, "%05d" at position 0 stops at index 3 and gives length 4.
    return end < format.size() ? end - at + 1 : format.size() - at;
}

}  // namespace

std::string FormatText(std::string_view format, const std::vector<TFormatValue>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t at = 0; at < format.size();) {
        if (format[at] != '%') {
            out += format[at++];
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == '%') {
            out += '%';
            at += 2;
            continue;
        }
        const std::size_t length = ConversionLength(format, at);
        // For a conversion cut short by the end of the format, this is a flag or digit, so nothing
        // is printed for it.
        const char conversion = format[at + length - 1];
        const bool wants_text = conversion == 's';
        const bool wants_number = conversion == 'd' || conversion == 'u' || conversion == 'i';
        // The kind of value is not checked against the letter, so %d with a string value prints
        // the string.
        if ((wants_text || wants_number) && next < values.size()) out += ValueText(values[next++]);
        at += length;
    }
    return out;
}
