#pragma once
// The library's texts as copies, for code that runs in the library or in
// one of its modules (which reads them through the library's calls).
#include <string>

#include "mirv32.h"

namespace mirv {

// String `id` of the library's string table, at most `room` characters;
// empty when there is none.
std::string library_string(unsigned id, int room);

// String `id` as `load` (the library's loader, or the module's call of it)
// gives it, at most `room` characters.
inline std::string string_loaded_by(int (*load)(unsigned, char*, int), unsigned id, int room) {
    std::string text(static_cast<std::size_t>(room) + 1, '\0');
    text.resize(static_cast<std::size_t>(load(id, text.data(), room + 1)));
    return text;
}

// The text of ipErrorText(code).
std::string error_text(int code);

// The wildcard list of ipGetImportExtensions(flags).
std::string import_extensions(DWORD flags);

}  // namespace mirv
