#pragma once
// The file an append or delete request replaces. An archive reached through
// a symbolic link is updated where it lies: the new archive is written
// beside the link's target and takes the target's place, so the link stays.
#include <string>

namespace arcsup {

// The archive's full path with symbolic links followed; the path as it is
// when it names no link, or a link that leads nowhere.
std::string replaced_file_path(const std::string& archive_path);

}  // namespace arcsup
