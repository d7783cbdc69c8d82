#pragma once
// How the text window turns a file's bytes into text: as UTF-8, as code
// page 437 (DOS) or as Latin-1. The bytes themselves are never changed.
#include <QString>
#include <cstddef>
#include <string_view>

namespace tolvane {

enum class TextEncoding { Utf8, Cp437, Latin1 };

// The encoding a text shows in unless the user chooses another: UTF-8 when
// the bytes are valid UTF-8, else code page 437. `bytes` holds the `shown`
// bytes taken from the file and, after them, up to three bytes that follow
// in it: a text that the load limit cut inside a UTF-8 character is still
// UTF-8, while one that ends inside a character is not.
TextEncoding DetectEncoding(std::string_view bytes, std::size_t shown);

// The first `shown` bytes of `bytes` (as above) as text in `encoding`.
// UTF-8 leaves out a character that the limit cut in two and shows bytes
// that are not UTF-8 as U+FFFD; the other two give one character per byte.
QString DecodeBytes(std::string_view bytes, std::size_t shown, TextEncoding encoding);

}  // namespace tolvane
