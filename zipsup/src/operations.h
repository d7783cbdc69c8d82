#pragma once
// The four operations behind the exported procedures. Each runs one whole
// request and returns its result code; a failure that ends a request is
// thrown as zipsup::Failure after the operation has cleaned up.
#include "corax32.h"

namespace zipsup {

int list_members(ArchiveRequest& request);
int extract_members(ArchiveRequest& request);
int append_files(ArchiveRequest& request);
int delete_members(ArchiveRequest& request);

// Runs `operation` under the busy flag and turns every failure into its
// message box and result code, so that nothing is thrown across the module
// boundary.
int run_request(ArchiveRequest* request, int (*operation)(ArchiveRequest&));

}  // namespace zipsup
