#pragma once
// A file to add as a libzip data source that reports to the caller's
// callback as libzip reads it while writing the new archive: a poll and the
// file's name (codes 1 and 2) when it is opened, a poll and the percentage
// (codes 1 and 3) at every block. A stop asked for by the callback fails
// the read, which makes libzip give up the new archive.
#include <zip.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "progress.h"
#include "source_file.h"

namespace zipsup {

// A source for `file` owned by `archive`'s pending change (freed by libzip);
// null when it cannot be made (the error is then the archive's).
zip_source_t* make_file_source(zip_t* archive, const SourceFile& file, Progress& progress);

}  // namespace zipsup
