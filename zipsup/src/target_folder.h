#pragma once
// The folders that extracted members go into. Every folder below the target
// is opened (and created where missing) one component at a time relative
// to its parent, never following a symbolic link, so that a link already
// in the target (or one planted there between two members) cannot lead a
// member outside it.
#include <string>
#include <vector>

#include "platform/file.h"

namespace zipsup {

class TargetFolder {
public:
    // Opens the target (lpstrDirectory; null or empty: the current
    // directory). The target itself is the caller's choice and may be
    // reached through a link. A closed folder when it cannot be opened.
    explicit TargetFolder(const char* directory);

    bool is_open() const { return folder_.is_open(); }
    int fd() const { return folder_.fd(); }
    // The target's path with a trailing separator (empty for the current
    // directory), for the names shown to the callback.
    const std::string& prefix() const { return prefix_; }

    // Opens the folder `components` below the target, creating what is
    // missing; a closed File (errno set) when a component is a link, a file
    // or cannot be made.
    platform::File open_subfolder(const std::vector<std::string>& components) const;

private:
    platform::File folder_;
    std::string prefix_;
};

}  // namespace zipsup
