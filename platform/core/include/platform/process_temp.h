#pragma once
// A temporary folder of this process's own, for files it hands to other
// programs (extracted members shown by a viewer). It lives under the private
// temporary directory as "<prefix>-<pid>" and is removed with everything in
// it when the object ends; folders of the same prefix left by processes that
// no longer run (killed, crashed) are removed when the object is made.
#include <string>
#include <string_view>

#include "platform/api.h"

namespace platform {

class PLATFORM_API ProcessTempFolder {
public:
    explicit ProcessTempFolder(std::string_view prefix);
    ~ProcessTempFolder();
    ProcessTempFolder(const ProcessTempFolder&) = delete;
    ProcessTempFolder& operator=(const ProcessTempFolder&) = delete;

    // A new, empty folder inside this process's folder, without a trailing
    // separator; empty when it cannot be made. Each piece of work gets its
    // own, so that no file of an earlier one is taken for its result.
    std::string new_subfolder();

    // This process's folder; empty until new_subfolder() made it.
    const std::string& path() const { return path_; }

private:
    bool make_own_folder();

    std::string prefix_;
    std::string path_;
    unsigned next_ = 0;
};

// Removes the "<prefix>-<pid>" folders in `directory` whose process is no
// longer running.
PLATFORM_API void remove_abandoned_temp_folders(const std::string& directory,
                                                std::string_view prefix);

}  // namespace platform
