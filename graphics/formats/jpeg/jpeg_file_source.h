#pragma once
// A JPEG data source over an open file, read in 4096-byte blocks. At the end
// of the file it supplies an end-of-image marker, with the warning "Premature
// end of JPEG file", so that a cut picture yields the rows decoded so far; a
// file with no bytes at all is the library error "Empty input file".
#include <cstddef>

#include <cstdio>  // the JPEG library header needs FILE

#include <jpeglib.h>

#include "platform/file.h"

namespace mirv::jpeg {

struct FileSource {
    jpeg_source_mgr pub;  // first, so that the library's pointer is ours
    platform::File* file = nullptr;
    bool started = false;  // a block has been read
    JOCTET buffer[4096];
};

// Attaches the source to the decompression object; `source` and `file`
// outlive its use.
void attach(j_decompress_ptr info, FileSource& source, platform::File& file);

}  // namespace mirv::jpeg
