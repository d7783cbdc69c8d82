/*
 * Reports a result code for a request through the shared support-module reporter, using this
 * module's string table.
 */
#include "failure.h"

#include "platform/resources.h"

namespace resources {
extern const platform::StringTable zipsup32;
}

namespace zipsup {

void report(const ArchiveRequest& request, int code, const std::string& detail) {
    support_module::report(resources::zipsup32, request, code, detail);
}

}  // namespace zipsup
