#pragma once
// Text from archives made safe for a terminal. Member names and listing
// fields are the bytes an archive stored; written raw, an escape sequence
// among them would drive the terminal. On a terminal every byte that does
// not print is shown as a backslash escape, as ls and GNU tar show them:
// \a \b \t \n \v \f \r by letter, any other as three octal digits (\033).
// Valid UTF-8 prints as it is, apart from the C1 control characters
// (U+0080 to U+009F); bytes that are no valid UTF-8 are escaped too.
#include <cstdio>
#include <string>
#include <string_view>

namespace corax_cli {

// Whether `text` holds a byte that escape_nonprinting changes.
bool has_nonprinting(std::string_view text, std::string_view keep = {});

// `text` with every non-printing byte escaped; the bytes of `keep` (for
// example the TAB between listing fields) stay as they are.
std::string escape_nonprinting(std::string_view text, std::string_view keep = {});

// Whether text written to `stream` reaches a terminal.
bool is_terminal(std::FILE* stream);

}  // namespace corax_cli
