#pragma once
// The archive a request names.
#include <string>

#include "corax32.h"

namespace lhasup {

// lpstrArchive in the platform's form; fails with 2053 when it is missing.
std::string archive_path(const ArchiveRequest& request);

}  // namespace lhasup
