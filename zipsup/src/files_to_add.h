#pragma once
// The files an append request adds (lpstrFiles, taken from lpstrDirectory)
// and the names they are stored under.
//
// lpstrFiles holds entries separated by blanks, each in double quotes where
// it holds a blank; null means "*.*". An entry is a path relative to
// lpstrDirectory (or an absolute one) whose last component may hold the
// wildcards '*' and '?', matched as the file search matches them (without
// regard to case; "*.*" also finds names without a dot). Wildcards find
// regular files that are not hidden; an entry without wildcards names its
// file, hidden or not. Folders are not added.
//
// A file is stored under its last path component with ARF_NOPATHS, else
// under the entry's path as given ('/' between components) with its
// found name; components that would climb out of the archive's tree
// ("..", ".", a leading '/' or drive letter) are left out.
#include <cstdint>
#include <string>
#include <vector>

#include "source_file.h"

namespace zipsup {

struct FileToAdd {
    SourceFile source;
    std::string stored_name;
    unsigned mode = 0;  // permission bits
};

struct FilesToAdd {
    std::vector<FileToAdd> files;  // one per stored name, the last one given wins
    std::string missing;           // an entry that found no file (empty: none)
};

FilesToAdd files_to_add(const char* files, const char* directory, bool no_paths);

}  // namespace zipsup
