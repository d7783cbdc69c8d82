// The exported procedures. Each takes the busy flag, runs its operation and
// turns every failure into its message box and result code, so that nothing
// is thrown across the module boundary.
#include "failure.h"
#include "lhasup32.h"
#include "operations.h"
#include "support_module/run_request.h"

namespace {

int run_request(ArchiveRequest* request, support_module::Operation operation) {
    return support_module::run_request<lhasup::Failure>(
        request, operation, [](const ArchiveRequest& r, const lhasup::Failure& failure) {
            lhasup::report(r, failure.code, failure.detail);
        });
}

}  // namespace

LHASUP_API int LZHList(ArchiveRequest* request) {
    return run_request(request, lhasup::list_members);
}

LHASUP_API int LZHExtract(ArchiveRequest* request) {
    return run_request(request, lhasup::extract_members);
}

LHASUP_API int LZHAppend(ArchiveRequest* request) {
    return run_request(request, lhasup::append_files);
}

LHASUP_API int LZHDelete(ArchiveRequest* request) {
    return run_request(request, lhasup::delete_members);
}
