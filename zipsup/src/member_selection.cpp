/*
 * Decides which archive members lpstrFiles selects. The constructor splits the entries and notes
 * whether any of them selects everything. select then tries each pattern byte for byte against
 * every name, and falls back to the file search's case-insensitive, separator-agnostic comparison
 * only for a pattern that matched nothing.
 */
#include "member_selection.h"

#include <algorithm>

#include "corax32_files.h"
#include "platform/filefind.h"
#include "platform/path.h"

namespace zipsup {
namespace {

bool selects_everything(std::string_view pattern) { return pattern == "*" || pattern == "*.*"; }

}  // namespace

bool exact_pattern_match(std::string_view pattern, std::string_view name) {
    // Iterative match with one back-track point for the last '*': linear
    // in practice and never recursive, whatever a hostile name holds.
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    // For example, "a*c" against "abxc": the '*' first matches nothing. Each mismatch then
    // restarts after the star with one more name byte taken, until "c" lines up with the last
    // byte.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

MemberSelection::MemberSelection(const char* files) {
    // A null lpstrFiles selects every member without any matching.
    if (!files) {
        all_ = true;
        return;
    }
    patterns_ = cx_split_files(files);
    // A list without any entry still reads as the one pattern it is.
    if (patterns_.empty()) patterns_.emplace_back(files);
    all_ = std::any_of(patterns_.begin(), patterns_.end(), selects_everything);
}

std::vector<bool> MemberSelection::select(const std::vector<std::string>& names) const {
    // When everything is selected, every flag starts true and no pattern is tried.
    std::vector<bool> selected(names.size(), all_);
    if (all_) return selected;
    for (const std::string& pattern : patterns_) {
        bool found = false;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (exact_pattern_match(pattern, names[i])) {
                selected[i] = true;
                found = true;
            }
        }
        // The loose comparison is used only for a pattern that selected nothing exactly, so a
        // byte-exact hit never pulls in case-variant names.
        if (found) continue;
        const std::string loose = platform::native_path(pattern);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (platform::dos_wildcard_match(loose, platform::native_path(names[i])))
                selected[i] = true;
    }
    return selected;
}

}  // namespace zipsup
