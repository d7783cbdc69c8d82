#pragma once
// A failure that ends the current request: its result code and what it
// concerns (archive, member or file). Thrown inside a module only; the
// exported procedures catch it, so it never crosses the module boundary.
#include <string>

#include "corax32.h"
#include "platform/resources.h"

namespace support_module {

struct Failure {
    int code;            // CX_* result code
    std::string detail;  // the archive, member or file concerned
};

[[noreturn]] void fail(int code, const std::string& detail);

// Shows the message box of a problem: the text `strings` holds for the
// code (or "Error <code>"), ": " and `detail`, owned by the request's
// window, with the stop icon and the table's caption (string 1). Stops and
// busy refusals are answers, not problems, and show nothing.
void report(const platform::StringTable& strings, const ArchiveRequest& request, int code,
            const std::string& detail);

}  // namespace support_module
