#pragma once
// The file a writer writes: a new file beside its target that takes the
// target's place only when commit() is called after everything was written.
// Until then an old file of the name stays as it was; a writer that fails
// or stops leaves nothing behind. A target that is there but no regular file
// (a device, a pipe) cannot be replaced and is written directly.
#include <string>

#include "platform/api.h"
#include "platform/file.h"

namespace platform {

class PLATFORM_API OutputFile {
public:
    explicit OutputFile(const std::string& target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool is_open() const { return file_.is_open(); }
    File& file() { return file_; }

    // Gives the complete file the target's name, replacing an old file
    // (whose permissions it takes over). False when that failed; the old
    // file is then unchanged.
    bool commit();

private:
    bool take_work_name();

    std::string target_;     // the file replaced: symbolic links followed
    std::string work_path_;  // the new file's name while it has one
    File file_;
    bool direct_ = false;  // writing into the target itself
    bool committed_ = false;
};

}  // namespace platform
