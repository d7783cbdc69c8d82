#pragma once
// What libtiff is given to reach the platform: read, write, seek, close and
// size procedures on one of our open files or on a block of memory (never a
// memory mapping), and message procedures that show libtiff's warnings and
// errors as "TIFF Warning" and "TIFF Error" boxes (warnings not under the
// quiet setting). Shared by the TIFF reader and writer and the fax export.
#include <tiffio.h>

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"

namespace mirv::tiff {

// The most libtiff may allocate for one strip, tile or table, and the most
// the reader allocates for one tile: a file asking for more is refused.
inline constexpr tmsize_t kLargestAllocation = tmsize_t{256} << 20;

// A file image in memory that libtiff reads and writes like a file.
struct MemoryStream {
    std::vector<std::uint8_t> bytes;
    std::uint64_t position = 0;
};

// libtiff handles on the stream; null when libtiff refuses the mode or the
// file (it has shown why). The stream must outlive the handle; closing the
// handle leaves the file open.
TIFF* open_file(platform::File& file, const char* name, const char* mode);
TIFF* open_memory(MemoryStream& stream, const char* name, const char* mode);

// Closes a handle; null is allowed.
struct Closer {
    void operator()(TIFF* t) const {
        if (t) TIFFClose(t);
    }
};

// The text of a libtiff message as its box shows it: "Module %s: " before
// the formatted message when a module is named, at most 400 characters.
std::string message_text(const char* module, const char* format, va_list args);

}  // namespace mirv::tiff
