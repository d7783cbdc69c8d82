#include "platform/output_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/path.h"
#include "platform/replacement_file.h"

namespace platform {

namespace {

constexpr int kWorkNameTries = 1000;

}  // namespace

OutputFile::OutputFile(const std::string& target) : target_(replaced_file_path(target)) {
    struct stat st;
    if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        direct_ = true;
        file_ = File::create_always(target_);
        return;
    }
    const std::string folder = split_path(target_).directory;
    file_ = create_unnamed_file(folder.empty() ? std::string(".") : folder);
    // A file system without unnamed files: a numbered work file instead.
    if (!file_.is_open()) take_work_name();
}

OutputFile::~OutputFile() {
    file_.close();
    if (!committed_ && !work_path_.empty()) delete_file(work_path_);
}

// Names the file "<target>.<n>" for the first free n: creates it when there
// is no file yet, else links the unnamed one.
bool OutputFile::take_work_name() {
    const bool unnamed = file_.is_open();
    for (int n = 1; n <= kWorkNameTries; ++n) {
        std::string name = target_ + "." + std::to_string(n);
        bool taken =
            unnamed ? link_unnamed_file(file_, name) : (file_ = File::create_new(name)).is_open();
        if (taken) {
            work_path_ = std::move(name);
            return true;
        }
        if (errno != EEXIST) break;
    }
    return false;
}

bool OutputFile::commit() {
    if (!file_.is_open()) return false;
    if (direct_) return committed_ = file_.close();
    struct stat old;
    const bool replaces = ::stat(target_.c_str(), &old) == 0;
    if (replaces && S_ISREG(old.st_mode)) take_mode_and_owner(file_, old);
    if (work_path_.empty()) {
        // A free name is taken in one step; an old file is replaced by
        // renaming, which needs a name to rename from.
        if (link_unnamed_file(file_, target_)) return committed_ = true;
        if (errno != EEXIST || !take_work_name()) return false;
    }
    if (!file_.close()) return false;
    if (!rename_file(work_path_, target_)) return false;
    return committed_ = true;
}

}  // namespace platform
