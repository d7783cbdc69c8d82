/*
 * Finds the file an extraction left for a member. The member's relative path is tried first, then
 * its base name, and the first candidate that stat reports as a regular file wins.
 */
#include "extracted_file.h"

#include <sys/stat.h>

#include <vector>

#include "platform/path.h"

namespace brisk {
namespace {

bool is_file(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The member's path with '/' separators, or nullopt when it is absolute or
// has a ".." component.
std::optional<std::string> relative_path(std::string_view member) {
    std::string path(member);
    for (char& c : path)
        if (platform::is_separator(c)) c = '/';
    // A leading '/' or a drive letter such as "C:" marks an absolute path.
    if (path.empty() || path.front() == '/' || (path.size() > 1 && path[1] == ':'))
        return std::nullopt;
    std::size_t start = 0;
    // Each '/'-separated component is checked, so "a/../b" is refused at its middle component.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0) return std::nullopt;
        start = end + 1;
    }
    return path;
}

}  // namespace

std::optional<std::string> extracted_file(const std::string& folder, std::string_view member) {
    std::vector<std::string> candidates;
    if (std::optional<std::string> path = relative_path(member))
        candidates.push_back(folder + "/" + *path);
    // The base name is tried even when the relative path was refused.
    const std::string_view base = member.substr(platform::file_name_offset(member));
    if (!base.empty()) candidates.push_back(folder + "/" + std::string(base));
    for (const std::string& candidate : candidates)
        if (is_file(candidate)) return candidate;
    return std::nullopt;
}

}  // namespace brisk
