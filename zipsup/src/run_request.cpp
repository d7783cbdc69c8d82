/*
 * Runs an operation through the shared support_module runner and reports a Failure with its code
 * and detail against the request.
 */
#include "support_module/run_request.h"

#include "failure.h"
#include "operations.h"

namespace zipsup {

int run_request(ArchiveRequest* request, int (*operation)(ArchiveRequest&)) {
    return support_module::run_request<Failure>(
        request, operation, [](const ArchiveRequest& r, const Failure& failure) {
            report(r, failure.code, failure.detail);
        });
}

}  // namespace zipsup
