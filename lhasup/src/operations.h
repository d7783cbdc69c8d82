#pragma once
// The four operations behind the exported procedures. Each runs one whole
// request and returns its result code; failures that end a request are
// thrown as lhasup::Failure.
#include "corax32.h"

namespace lhasup {

int list_members(ArchiveRequest& request);
int extract_members(ArchiveRequest& request);
int append_files(ArchiveRequest& request);
int delete_members(ArchiveRequest& request);

}  // namespace lhasup
