/*
 * Gives each Status a short readable name for messages; a value outside the listed enumerators
 * yields "unknown".
 */
#include "lha/status.h"

namespace lha {

std::string_view status_name(Status status) {
    switch (status) {
        case Status::ok: return "ok";
        case Status::truncated: return "truncated";
        case Status::bad_table: return "bad table";
        case Status::bad_block: return "bad block";
        case Status::unsupported_method: return "unsupported method";
        case Status::read_failed: return "read failed";
        case Status::write_failed: return "write failed";
    }
    return "unknown";
}

}  // namespace lha
