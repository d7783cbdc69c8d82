#include <new>

#include "busy_flag.h"
#include "failure.h"
#include "operations.h"

namespace zipsup {

int run_request(ArchiveRequest* request, int (*operation)(ArchiveRequest&)) {
    if (!request) return CX_ILLEGAL_PARAMETERS;
    BusyScope busy;
    if (!busy.acquired()) return CX_BUSY;
    try {
        return operation(*request);
    } catch (const Failure& failure) {
        try {
            report(*request, failure.code, failure.detail);
        } catch (...) {
        }
        return failure.code;
    } catch (const std::bad_alloc&) {
        return CX_OUT_OF_MEMORY;
    } catch (...) {
        return CX_IO_ERROR;
    }
}

}  // namespace zipsup
