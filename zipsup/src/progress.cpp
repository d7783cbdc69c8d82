/*
 * Forwards progress to the caller's callback in request_: poll() remembers a stop request, and
 * start_file() and percent() report only when reports() allows it. percent() skips a figure equal
 * to the last one sent.
 */
#include "progress.h"

namespace zipsup {

void Progress::poll() {
    if (stopped_ || !request_.lpfnCallback) return;
    if (request_.lpfnCallback(CXCB_POLL, nullptr) == CXCB_STOP) stopped_ = true;
}

void Progress::start_file(const std::string& path) {
    // Reset so that the first figure of a new file is always sent, even when it equals the last
    // figure of the previous file.
    last_percent_ = -1;
    if (!reports()) return;
    request_.lpstrCurrentFile = path.c_str();
    request_.lpfnCallback(CXCB_FILE, &request_);
    // Cleared because path's buffer is not kept past this call.
    request_.lpstrCurrentFile = nullptr;
}

void Progress::percent(std::uint64_t done, std::uint64_t total) {
    if (!reports()) return;
    if (done > total) done = total;
    // In floating point: done * 100 could overflow for the largest members.
    const int figure =
        total == 0 ? 0 : static_cast<int>(static_cast<long double>(done) * 100 / total);
    if (figure == last_percent_) return;
    last_percent_ = figure;
    request_.nPercent = figure;
    request_.lpfnCallback(CXCB_PERCENT, &request_);
}

}  // namespace zipsup
