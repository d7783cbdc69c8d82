#pragma once
// The code of a reader whose input could not be opened, from errno after
// platform::File::open_existing: a name that leads to no file is "not
// found"; a file that is there but cannot be read as one (a directory, a
// pipe, a device, no permission) is a read failure.
#include <cerrno>

#include "mirv32.h"

namespace mirv {

inline int open_failure_code(int error_number) {
    switch (error_number) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return IPE_NOTFOUND;
        default: return IPE_READ;
    }
}

}  // namespace mirv
