// The exported procedures. Each takes the busy flag, runs its operation and
// turns every failure into its message box and result code, so that nothing
// is thrown across the module boundary.
#include <new>

#include "busy_flag.h"
#include "failure.h"
#include "lhasup32.h"
#include "operations.h"

namespace {

int run_request(ArchiveRequest* request, int (*operation)(ArchiveRequest&)) {
    if (!request) return CX_ILLEGAL_PARAMETERS;
    zipsup::BusyScope busy;
    if (!busy.acquired()) return CX_BUSY;
    try {
        return operation(*request);
    } catch (const lhasup::Failure& failure) {
        try {
            lhasup::report(*request, failure.code, failure.detail);
        } catch (...) {
        }
        return failure.code;
    } catch (const std::bad_alloc&) {
        return CX_OUT_OF_MEMORY;
    } catch (...) {
        return CX_IO_ERROR;
    }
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
