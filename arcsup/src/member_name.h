#pragma once
// Stored member names as names of files in the target directory.
#include <string>
#include <string_view>

namespace arcsup {

// Whether a stored member name can be written as a file of the target
// directory: a plain file name, without a directory part, drive letter or
// "." / ".." component, so that extraction never writes outside the target.
bool is_plain_file_name(std::string_view name);

// The file name a member is extracted under: its stored name with every
// control character (bytes below 0x20 and 0x7F) made a '_', so that no
// escape sequence, line break or carriage return ends up in a file name
// where a terminal or a script would meet it. Listings keep the stored name.
std::string file_name_of(std::string_view member_name);

}  // namespace arcsup
