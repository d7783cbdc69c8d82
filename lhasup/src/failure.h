#pragma once
// The failure that ends a request (the support modules' common Failure,
// thrown with fail) and its message box, with this module's texts.
#include <string>

#include "corax32.h"
#include "support_module/request_failure.h"

namespace lhasup {

using support_module::fail;
using support_module::Failure;

// Shows the message box of a problem: the code's text, ": " and `detail`,
// owned by the request's window, with the stop icon. Stops and busy
// refusals are answers, not problems, and show nothing.
void report(const ArchiveRequest& request, int code, const std::string& detail);

}  // namespace lhasup
