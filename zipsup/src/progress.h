#pragma once
// The caller's progress and stop callback: polls (code 1, which may ask to
// stop; the request argument is null), the start of a member or file (code
// 2) and its percentage (code 3, only when the figure changes). Codes 2
// and 3 go only to blocks whose declared size asks for them.
#include <cstdint>
#include <string>

#include "corax32.h"

namespace zipsup {

class Progress {
public:
    explicit Progress(ArchiveRequest& request) : request_(request) {}

    // Polls with code 1. Once the callback has asked to stop, no further
    // polls are made.
    void poll();
    bool stopped() const { return stopped_; }

    // Code 2 with lpstrCurrentFile = path.
    void start_file(const std::string& path);
    // Code 3 with nPercent = done * 100 / total (0 for total 0).
    void percent(std::uint64_t done, std::uint64_t total);

private:
    bool reports() const { return request_.lpfnCallback && cx_wants_progress(&request_); }

    ArchiveRequest& request_;
    bool stopped_ = false;
    int last_percent_ = -1;
};

}  // namespace zipsup
