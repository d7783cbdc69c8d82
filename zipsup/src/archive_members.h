#pragma once
// The archive and the members a request names, shared by the operations.
#include <string>
#include <vector>

#include "corax32.h"
#include "member_info.h"
#include "zip_archive.h"

namespace zipsup {

// lpstrArchive as a path ('\' read as '/'); 2053 when it is missing.
std::string archive_path(const ArchiveRequest& request);

// The members that `files` (lpstrFiles) selects, in archive order; 2021
// when a member cannot be described.
std::vector<MemberInfo> selected_members(const ZipArchive& archive, const char* files);

}  // namespace zipsup
