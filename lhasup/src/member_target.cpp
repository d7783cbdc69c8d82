#include "member_target.h"

#include "member_path.h"
#include "platform/path.h"

namespace lhasup {
namespace {

bool climbs(const std::string& path) {
    std::size_t start = 0;
    for (std::size_t at = 0; at <= path.size(); ++at) {
        if (at == path.size() || platform::is_separator(path[at])) {
            if (path.compare(start, at - start, "..") == 0 && at - start == 2) return true;
            start = at + 1;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> member_target(const std::string& stored_path, bool no_paths) {
    if (climbs(stored_path)) return {};
    std::vector<std::string> components = zipsup::member_path_components(stored_path);
    if (no_paths && components.size() > 1)
        components.erase(components.begin(), components.end() - 1);
    return components;
}

}  // namespace lhasup
