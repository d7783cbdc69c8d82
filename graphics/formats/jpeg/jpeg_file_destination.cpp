/*
 * Connects the JPEG compressor's output to a platform file. attach installs three callbacks and
 * the file pointer. The library calls init once, empty whenever the 4096-byte buffer is full, and
 * term at the end. Each callback gets its FileDestination back from the library's dest pointer,
 * because pub is its first member. A failed write becomes the library's write error.
 */
#include "jpeg_file_destination.h"

#include <jerror.h>

namespace mirv::jpeg {
namespace {

FileDestination& destination_of(j_compress_ptr info) {
    return *reinterpret_cast<FileDestination*>(info->dest);
}

void init_destination(j_compress_ptr info) {
    FileDestination& d = destination_of(info);
    d.pub.next_output_byte = d.buffer;
    d.pub.free_in_buffer = sizeof d.buffer;
}

// The library calls this only when the buffer is full, so the whole buffer is written.
boolean empty_output_buffer(j_compress_ptr info) {
    FileDestination& d = destination_of(info);
    if (!d.file->write_all(d.buffer, sizeof d.buffer)) ERREXIT(info, JERR_FILE_WRITE);
    d.pub.next_output_byte = d.buffer;
    d.pub.free_in_buffer = sizeof d.buffer;
    return TRUE;
}

// The file is unbuffered: writing the rest is its flush.
void term_destination(j_compress_ptr info) {
    FileDestination& d = destination_of(info);
    // The bytes filled since the last flush: with 1000 bytes still free, 3096 are written.
    const std::size_t rest = sizeof d.buffer - d.pub.free_in_buffer;
    if (rest > 0 && !d.file->write_all(d.buffer, rest)) ERREXIT(info, JERR_FILE_WRITE);
}

}  // namespace

void attach(j_compress_ptr info, FileDestination& destination, platform::File& file) {
    destination.pub.init_destination = init_destination;
    destination.pub.empty_output_buffer = empty_output_buffer;
    destination.pub.term_destination = term_destination;
    destination.file = &file;
    info->dest = &destination.pub;
}

}  // namespace mirv::jpeg
