#pragma once
// Behind every exported procedure: one request run under the module's busy
// flag, with every failure turned into its result code, so that nothing is
// thrown across the module boundary.
#include <new>

#include "corax32.h"
#include "support_module/busy_flag.h"

namespace support_module {

using Operation = int (*)(ArchiveRequest&);

// Runs `operation` on `request`. A thrown `Failure` is shown by
// `show(request, failure)` (a failure of showing it is ignored) and gives
// its own code; a lack of memory gives CX_OUT_OF_MEMORY and anything else
// CX_IO_ERROR. No request block is CX_ILLEGAL_PARAMETERS, a request while
// another runs CX_BUSY.
template <class Failure, class Show>
int run_request(ArchiveRequest* request, Operation operation, Show show) {
    if (!request) return CX_ILLEGAL_PARAMETERS;
    BusyScope busy;
    if (!busy.acquired()) return CX_BUSY;
    try {
        return operation(*request);
    } catch (const Failure& failure) {
        try {
            show(*request, failure);
        } catch (...) {
        }
        return failure.code;
    } catch (const std::bad_alloc&) {
        return CX_OUT_OF_MEMORY;
    } catch (...) {
        return CX_IO_ERROR;
    }
}

}  // namespace support_module
