#include "platform/process_temp.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/tempfile.h"

namespace platform {
namespace {

bool process_runs(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// The process id of a folder named "<prefix>-<pid>"; 0 for other names.
pid_t folder_pid(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() < prefix.size() + 2 || name[prefix.size()] != '-')
        return 0;
    const std::string_view digits = name.substr(prefix.size() + 1);
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    return error == std::errc() && end == digits.data() + digits.size() && pid > 0 ? pid : 0;
}

void remove_tree(const std::string& path) {
    std::error_code ignored;  // what cannot be removed now is removed by a later start
    std::filesystem::remove_all(path, ignored);
}

}  // namespace

void remove_abandoned_temp_folders(const std::string& directory, std::string_view prefix) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const pid_t pid = folder_pid(entry.path().filename().native(), prefix);
        if (pid != 0 && pid != getpid() && !process_runs(pid) && entry.is_directory(error) &&
            !entry.is_symlink(error))
            remove_tree(entry.path().native());
    }
}

ProcessTempFolder::ProcessTempFolder(std::string_view prefix) : prefix_(prefix) {
    const std::string temp = temp_directory();
    if (!temp.empty()) remove_abandoned_temp_folders(temp, prefix_);
}

ProcessTempFolder::~ProcessTempFolder() {
    if (!path_.empty()) remove_tree(path_);
}

bool ProcessTempFolder::make_own_folder() {
    std::string temp = temp_directory();
    if (temp.empty()) return false;
    std::string path = temp + prefix_ + "-" + std::to_string(getpid());
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    path_ = std::move(path);
    return true;
}

std::string ProcessTempFolder::new_subfolder() {
    if (path_.empty() && !make_own_folder()) return {};
    // A number no earlier piece of work took, even one left by a process
    // that had the same id.
    for (int tries = 0; tries < 1000; ++tries) {
        std::string sub = path_ + "/" + std::to_string(++next_);
        if (mkdir(sub.c_str(), 0700) == 0) return sub;
        // Another object of this process may have removed the folder.
        if (errno == ENOENT && tries == 0 && make_own_folder()) continue;
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace platform
