// Feeds arbitrary bytes to the text window's decoding, with every load
// limit a short input allows: the choice of encoding and each decoding stay
// within the bytes taken, code page 437 and Latin-1 give one character per
// byte, and a text chosen as UTF-8 decodes to no replacement character.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text_encoding.h"

using tolvane::TextEncoding;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The view hands over the bytes taken and at most three that follow.
    const std::size_t first = size > 3 ? size - 3 : 0;
    for (std::size_t shown = first; shown <= size; ++shown) {
        const TextEncoding detected = tolvane::DetectEncoding(bytes, shown);
        const QString cp437 = tolvane::DecodeBytes(bytes, shown, TextEncoding::Cp437);
        const QString latin1 = tolvane::DecodeBytes(bytes, shown, TextEncoding::Latin1);
        const QString utf8 = tolvane::DecodeBytes(bytes, shown, TextEncoding::Utf8);
        if (cp437.size() != static_cast<qsizetype>(shown)) __builtin_trap();
        if (latin1.size() != static_cast<qsizetype>(shown)) __builtin_trap();
        if (utf8.size() > static_cast<qsizetype>(shown)) __builtin_trap();
        if (detected == TextEncoding::Utf8 && utf8.contains(QChar::ReplacementCharacter) &&
            bytes.substr(0, shown).find("\xEF\xBF\xBD") == std::string_view::npos)
            __builtin_trap();
    }
    // Limits beyond the bytes are clamped, not read past.
    if (tolvane::DecodeBytes(bytes, size + 8, TextEncoding::Cp437).size() !=
        static_cast<qsizetype>(size))
        __builtin_trap();
    return 0;
}
