#pragma once
// Which members a request concerns (lpstrFiles): entries separated by
// blanks, each in double quotes where it holds a blank, null for all. An
// entry is a pattern for the member's whole stored name, directories
// included: '*' stands for any run of bytes (separators too), '?' for any
// one byte.
//
// Names are compared byte for byte first. An entry that selects no member
// that way is compared again as the file search compares names: without
// regard to letter case, '\' and '/' alike, and "*.*" also for names
// without a dot. So a name taken from the listing selects exactly its
// member, and a name typed in another case still finds it. "*.*" and "*"
// select every member.
#include <string>
#include <string_view>
#include <vector>

namespace zipsup {

class MemberSelection {
public:
    // `files`: lpstrFiles (null selects every member).
    explicit MemberSelection(const char* files);

    // Marks the selected members among `names` (all names of the archive,
    // in archive order); the result has one flag per name.
    std::vector<bool> select(const std::vector<std::string>& names) const;

private:
    std::vector<std::string> patterns_;
    bool all_ = false;
};

// The byte-exact pattern match ('*' any run, '?' any one byte).
bool exact_pattern_match(std::string_view pattern, std::string_view name);

}  // namespace zipsup
