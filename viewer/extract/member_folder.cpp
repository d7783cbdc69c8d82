/*
 * Places each extracted member in its own subfolder of one process-wide temporary folder made with
 * the prefix tolvane32. A copy is deleted by removing its whole subfolder when that subfolder lies
 * directly inside the process folder. The process folder object is made on first use.
 */
#include "member_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/path.h"
#include "platform/process_temp.h"
#include "platform/tempfile.h"

namespace tolvane {
namespace {

constexpr std::string_view kFolderPrefix = "tolvane32";

platform::ProcessTempFolder& ProcessFolder() {
    static platform::ProcessTempFolder folder{kFolderPrefix};
    return folder;
}

// Whether `folder` is one of the member folders: directly inside this
// process's folder.
bool IsMemberFolder(const std::string& folder) {
    // Example: with own = /tmp/tolvane32X, /tmp/tolvane32X/a passes, /tmp/tolvane32XY/a fails the
    // '/' check, and /tmp/tolvane32X/a/b fails the last find. An empty own never matches.
    const std::string& own = ProcessFolder().path();
    return !own.empty() && folder.size() > own.size() + 1 && folder.starts_with(own) &&
           folder[own.size()] == '/' && folder.find('/', own.size() + 1) == std::string::npos;
}

}  // namespace

void RemoveAbandonedMemberFolders() {
    const std::string temp = platform::temp_directory();
    if (!temp.empty()) platform::remove_abandoned_temp_folders(temp, kFolderPrefix);
}

std::string NewMemberFolder() { return ProcessFolder().new_subfolder(); }

std::string MemberFileName(std::string_view member) {
    const std::string name(member.substr(platform::file_name_offset(member)));
    return name == "." || name == ".." ? std::string() : name;
}

void DeleteMemberCopy(const std::string& copy) {
    if (copy.empty()) return;
    const std::string native = platform::native_path(copy);
    // Only '/' is searched, after native_path. A path without one gives an empty folder, which
    // IsMemberFolder rejects, so only the file is deleted.
    const std::size_t slash = native.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash);
    if (IsMemberFolder(folder)) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    } else {
        platform::delete_file(native);
    }
}

}  // namespace tolvane
