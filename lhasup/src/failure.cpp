/*
 * Binds the shared report to this module's string table, so every message uses lhasup32's texts.
 */
#include "failure.h"

#include "platform/resources.h"

namespace resources {
extern const platform::StringTable lhasup32;
}

namespace lhasup {

void report(const ArchiveRequest& request, int code, const std::string& detail) {
    support_module::report(resources::lhasup32, request, code, detail);
}

}  // namespace lhasup
