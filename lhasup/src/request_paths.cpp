#include "request_paths.h"

#include "failure.h"
#include "platform/path.h"

namespace lhasup {

std::string archive_path(const ArchiveRequest& request) {
    if (!request.lpstrArchive || !*request.lpstrArchive) fail(CX_ILLEGAL_PARAMETERS, "");
    return platform::native_path(request.lpstrArchive);
}

}  // namespace lhasup
