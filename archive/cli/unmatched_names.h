#pragma once
// Which member names of a command select no member of its archive.
//
// What a name selects is the business of whoever serves the archive (the
// ARC module's 8.3 masks, a packer's own wildcards), so the command does not
// match names itself: it lists the archive once per name, with that name as
// the request's only member name, and a name whose listing holds no row
// selects nothing. A server whose listing ignores the names (the packers
// list the whole archive) thus never reports a name here; the packer then
// judges the names itself when it runs.
#include <string>
#include <vector>

#include "corax32.h"

namespace corax_cli {

struct NameCheck {
    int result = 0;                  // the first failed listing's result, else 0
    std::vector<std::string> found;  // the names that select members, in order
    std::vector<std::string> unmatched;
};

// Lists the archive of `request` (its type, flags and callback) once for
// each of `names`.
NameCheck check_member_names(const ArchiveRequest& request, const std::vector<std::string>& names);

}  // namespace corax_cli
