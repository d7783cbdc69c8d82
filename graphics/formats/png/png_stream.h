#pragma once
// What libpng is given to reach the platform: read and write procedures on
// an open file, a flush procedure that does nothing, and error and warning
// procedures. An error returns control to the setjmp point of the
// conversion (png_jmpbuf); warnings are not shown.
#include <png.h>

#include "platform/file.h"

namespace mirv::png {

struct Stream {
    platform::File* file = nullptr;
    bool io_failed = false;  // a read or write of the file itself failed
};

// libpng structures made with these procedures; null when there is no
// memory. The error pointer and the I/O pointer are `stream`.
png_structp create_reader(Stream& stream);
png_structp create_writer(Stream& stream);

}  // namespace mirv::png
