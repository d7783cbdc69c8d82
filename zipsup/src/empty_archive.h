#pragma once
// An archive without members. libzip removes the archive file when its last
// member goes; a delete request that removes every member keeps the archive
// instead, as the 22-byte end record of an empty ZIP archive, written as a
// new file beside the old one and renamed into place.
#include <string>

namespace zipsup {

// Replaces the archive at `path` by an empty one; 0 or the result code.
int replace_by_empty_archive(const std::string& path);

}  // namespace zipsup
