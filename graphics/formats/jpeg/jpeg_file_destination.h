#pragma once
// A JPEG data destination over an open file, written in 4096-byte blocks; a
// block that cannot be written whole is the library error "Output file write
// error --- out of disk space?".
#include <cstdio>  // the JPEG library header needs FILE

#include <jpeglib.h>

#include "platform/file.h"

namespace mirv::jpeg {

struct FileDestination {
    jpeg_destination_mgr pub;  // first, so that the library's pointer is ours
    platform::File* file = nullptr;
    JOCTET buffer[4096];
};

// Attaches the destination to the compression object; `destination` and
// `file` outlive its use.
void attach(j_compress_ptr info, FileDestination& destination, platform::File& file);

}  // namespace mirv::jpeg
