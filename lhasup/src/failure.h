#pragma once
// A failure that ends the current request: its result code and what it
// concerns (archive, member or file). Thrown inside the module only; the
// exported procedures catch it, so it never crosses the module boundary.
#include <string>

#include "corax32.h"

namespace lhasup {

struct Failure {
    int code;            // CX_* result code
    std::string detail;  // the archive, member or file concerned
};

[[noreturn]] void fail(int code, const std::string& detail);

// Shows the message box of a problem: the code's text, ": " and `detail`,
// owned by the request's window. Stops and busy refusals are answers, not
// problems, and show nothing.
void report(const ArchiveRequest& request, int code, const std::string& detail);

}  // namespace lhasup
