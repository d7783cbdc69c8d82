#pragma once
// The archive files a request names: the archive path expanded to a full
// path, whose file part may hold DOS wildcards. Hidden and system files and
// directories are not found.
//
// Every operation resolves a name the same way. A name without wildcards
// stands for one archive: the file of exactly that name when there is one,
// else the first file (in name order) whose name matches it without regard
// to case, as the DOS file search finds it; a writing request that finds
// neither creates the archive under the name as given. A name with
// wildcards lists and extracts every matching archive; a writing request
// takes it as it is.
#include <string>
#include <vector>

namespace arcsup {

// Full paths of the archives a listing or extraction reads, in name order.
// Fails (2023, "Unkorrekter Archivname") for an empty or overlong name.
std::vector<std::string> matching_archives(const char* archive_name);

// The full path of the archive a writing request works on; the same
// failure for a name that cannot be an archive's.
std::string archive_full_path(const char* archive_name);

}  // namespace arcsup
