#pragma once
// A new file that takes another's place (or a free name) only once it is
// complete. It is created without a name in the folder of its target, so
// that a writer that dies on the way leaves nothing behind, and it is given a
// name by linking it when it is done.
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/api.h"
#include "platform/file.h"

namespace platform {

// Creates an unnamed file in `folder` for reading and writing, with the
// permissions a new file gets (0666 less the umask). A closed File, errno
// telling why, where the file system has no unnamed files.
PLATFORM_API File create_unnamed_file(std::string_view folder);

// Gives an unnamed file of create_unnamed_file the name `path`. Never
// replaces anything: false with errno EEXIST when the name is taken.
PLATFORM_API bool link_unnamed_file(const File& file, std::string_view path);

// Gives `file` the permission bits of `model`, and its owner and group as
// far as the process may set them: a process that may not give the file
// away still tries the group (it may be one of the process's groups). False
// when the permissions cannot be set.
PLATFORM_API bool take_mode_and_owner(const File& file, const struct stat& model);

// The file that a writer replacing `path` replaces: the path with symbolic
// links followed, so that a file reached through a link is updated where it
// lies and the link stays; the path as it is when it names no link, or a
// link that leads nowhere.
PLATFORM_API std::string replaced_file_path(const std::string& path);

}  // namespace platform
