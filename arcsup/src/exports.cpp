// The exported procedures. Each takes the busy flag, runs its operation and
// turns every failure into its message box and result code, so that nothing
// is thrown across the module boundary.
#include "arcsup32.h"
#include "failure.h"
#include "operations.h"
#include "support_module/run_request.h"

namespace {

// The module's failures carry their whole message box, shown without owner.
int run_request(ArchiveRequest* request, support_module::Operation operation) {
    return support_module::run_request<arcsup::Failure>(
        request, operation,
        [](const ArchiveRequest&, const arcsup::Failure& failure) { arcsup::show(failure); });
}

}  // namespace

ARCSUP_API int ARCList(ArchiveRequest* request) {
    return run_request(request, arcsup::list_archives);
}

ARCSUP_API int ARCExtract(ArchiveRequest* request) {
    return run_request(request, arcsup::extract_archives);
}

ARCSUP_API int ARCAppend(ArchiveRequest* request) {
    return run_request(request, arcsup::append_files);
}

ARCSUP_API int ARCDelete(ArchiveRequest* request) {
    return run_request(request, arcsup::delete_members);
}
