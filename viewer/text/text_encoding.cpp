#include "text_encoding.h"

#include <algorithm>

#include "cp437.h"

namespace tolvane {
namespace {

bool continuation_byte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Where the UTF-8 character at or around `shown` ends: `shown` itself, or
// the end of the character that the limit cut in two (looked up in the
// bytes after the limit).
std::size_t character_end(std::string_view bytes, std::size_t shown) {
    std::size_t end = shown;
    while (end < bytes.size() && continuation_byte(bytes[end])) ++end;
    return end;
}

// The shown bytes without the start of a character that the limit cut in
// two: `shown`, or where that character's lead byte stands. Stray
// continuation bytes (no UTF-8) are kept.
std::size_t character_start(std::string_view bytes, std::size_t shown) {
    if (shown >= bytes.size() || !continuation_byte(bytes[shown])) return shown;
    std::size_t start = shown;
    while (start > 0 && shown - start < 3 && continuation_byte(bytes[start - 1])) --start;
    const bool lead = start > 0 && static_cast<unsigned char>(bytes[start - 1]) >= 0xC0;
    return lead ? start - 1 : shown;
}

qsizetype size_of(std::string_view bytes) { return static_cast<qsizetype>(bytes.size()); }

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes, std::size_t shown) {
    shown = std::min(shown, bytes.size());
    const std::string_view whole = bytes.substr(0, character_end(bytes, shown));
    return QByteArrayView(whole.data(), size_of(whole)).isValidUtf8() ? TextEncoding::Utf8
                                                                      : TextEncoding::Cp437;
}

QString DecodeBytes(std::string_view bytes, std::size_t shown, TextEncoding encoding) {
    shown = std::min(shown, bytes.size());
    switch (encoding) {
        case TextEncoding::Utf8: {
            const std::string_view text = bytes.substr(0, character_start(bytes, shown));
            return QString::fromUtf8(text.data(), size_of(text));
        }
        case TextEncoding::Cp437: return FromCp437(bytes.substr(0, shown));
        case TextEncoding::Latin1: {
            const std::string_view text = bytes.substr(0, shown);
            return QString::fromLatin1(text.data(), size_of(text));
        }
    }
    return {};
}

}  // namespace tolvane
