#include "expand_if_compressed.h"

#include <unistd.h>

#include <string_view>

#include "member_folder.h"
#include "platform/path.h"
#include "platform/szdd.h"
#include "platform/tempfile.h"

namespace tolvane {
namespace {

constexpr const char* kCompletedExtensions[] = {"WRI", "HLP"};
constexpr int kNameTries = 100;
// Characters left of a three-character extension whose last one the format
// dropped (SETUP.WR_ -> SETUP.WR).
constexpr std::size_t kDroppedExtensionLength = 2;

// Index of the first '.' of the path's file name, or npos.
std::size_t FirstDotOfName(const std::string& path) {
    return path.find('.', platform::file_name_offset(path));
}

// The format's name is used only where it stays a plain file name in the
// original's folder.
bool StaysInFolder(const std::string& original, const std::string& expanded) {
    const std::size_t name_at = platform::file_name_offset(original);
    return platform::file_name_offset(expanded) == name_at &&
           expanded.compare(0, name_at, original, 0, name_at) == 0 &&
           !MemberFileName(expanded).empty();
}

}  // namespace

std::string CompleteExpandedName(const std::string& original, const std::string& expanded) {
    if (expanded == original || expanded.size() + 1 != original.size()) return expanded;
    const std::size_t dot = FirstDotOfName(expanded);
    if (dot == std::string::npos) return expanded + ".TXT";
    // A '_' appended to a whole extension (SETUP.WRI_, as packers name
    // their output today) leaves a whole name: completing it would make
    // SETUP.WRII, which nothing knows.
    if (expanded.size() - expanded.rfind('.') - 1 > kDroppedExtensionLength) return expanded;
    const std::string_view extension = std::string_view(expanded).substr(dot + 1);
    for (const char* entry : kCompletedExtensions)
        if (extension.size() >= 2 && extension.compare(0, 2, entry, 2) == 0)
            return expanded + entry[2];
    return expanded.substr(0, dot + 1) + "TXT";
}

std::optional<std::string> NewLzhName(const std::string& original) {
    const std::string folder = platform::split_path(original).directory;
    const std::size_t original_dot = FirstDotOfName(original);
    for (int tries = 0; tries < kNameTries; ++tries) {
        const std::optional<platform::TempFile> temp = platform::create_temp_file("LZH", folder);
        if (!temp) return std::nullopt;
        close(temp->fd);
        platform::delete_file(temp->path);
        std::string name = temp->path;
        if (original_dot != std::string::npos)
            name = name.substr(0, FirstDotOfName(name)) + original.substr(original_dot);
        if (name != original && !platform::file_exists(name)) return name;
    }
    return std::nullopt;
}

Expansion ExpandIfCompressed(std::string& path) {
    if (!platform::is_szdd_file(path)) return Expansion::NotCompressed;
    std::string expanded = CompleteExpandedName(path, platform::szdd_expanded_name(path));
    if (expanded == path || !StaysInFolder(path, expanded)) {
        const std::optional<std::string> fresh = NewLzhName(path);
        if (!fresh) return Expansion::Failed;
        expanded = *fresh;
    }
    if (platform::expand_szdd_file(path, expanded) != platform::SzddResult::ok)
        return Expansion::Failed;
    platform::delete_file(path);
    path = std::move(expanded);
    return Expansion::Expanded;
}

}  // namespace tolvane
