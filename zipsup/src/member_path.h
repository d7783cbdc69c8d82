#pragma once
// Stored member names as paths below the target folder. Names come from the
// archive and are not trusted: '/' and '\' both separate components; empty
// components and "." are dropped, and so is a drive letter ("C:") in
// front; ".." takes back the component before it and is dropped at the
// top, so that an absolute name or one that climbs with ".." still lands
// inside the target. Control characters (bytes below 0x20 and 0x7F) are
// written as '_', so that no line break or escape sequence reaches a file
// name.
#include <string>
#include <string_view>
#include <vector>

namespace zipsup {

// The components of the path a member is extracted under; empty when
// nothing of the name is left (the member cannot be written).
std::vector<std::string> member_path_components(std::string_view name);

}  // namespace zipsup
