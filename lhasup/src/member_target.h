#pragma once
// Where an extracted member goes below the target folder. Stored paths are
// not trusted: '/' and '\' separate components, and a path with a ".."
// component is refused as a whole (it is never honoured, not even where it
// would stay inside the target). Empty components, ".", a leading '/' or
// drive letter are dropped, so an absolute path lands inside the target.
// With ARF_NOPATHS only the last component is kept: the directory parts of
// the stored path, level-2 directory extensions included, are ignored.
#include <string>
#include <vector>

namespace lhasup {

// The folders and the file name of the member, or empty when it is refused.
std::vector<std::string> member_target(const std::string& stored_path, bool no_paths);

}  // namespace lhasup
