/*
 * Feeds the JPEG decompressor from a platform file in 4096-byte blocks. attach installs the
 * callbacks and leaves the buffer empty, so the library's first read calls fill_input_buffer.
 * started tells an empty file, which is fatal, from a cut one, which gets a warning and a made-up
 * end marker.
 */
#include "jpeg_file_source.h"

#include <jerror.h>

namespace mirv::jpeg {
namespace {

FileSource& source_of(j_decompress_ptr info) { return *reinterpret_cast<FileSource*>(info->src); }

void init_source(j_decompress_ptr info) { source_of(info).started = false; }

boolean fill_input_buffer(j_decompress_ptr info) {
    FileSource& s = source_of(info);
    long got = s.file->read_full(s.buffer, sizeof s.buffer);
    if (got <= 0) {
        if (!s.started) ERREXIT(info, JERR_INPUT_EMPTY);
        WARNMS(info, JWRN_JPEG_EOF);
        // The two-byte end-of-image marker makes the decoder stop instead of asking for more data.
        s.buffer[0] = 0xFF;
        s.buffer[1] = JPEG_EOI;
        got = 2;
    }
    s.pub.next_input_byte = s.buffer;
    s.pub.bytes_in_buffer = static_cast<std::size_t>(got);
    s.started = true;
    return TRUE;
}

void skip_input_data(j_decompress_ptr info, long count) {
    // Skip requests of zero or less are ignored.
    if (count <= 0) return;
    jpeg_source_mgr* src = info->src;
    auto left = static_cast<std::size_t>(count);
    // Skipping 5000 bytes with 100 in the buffer drops those 100 and refills. It then drops a full
    // 4096 and refills again, and the last 804 bytes are taken from the new buffer below.
    while (left > src->bytes_in_buffer) {
        left -= src->bytes_in_buffer;
        (*src->fill_input_buffer)(info);
    }
    src->next_input_byte += left;
    src->bytes_in_buffer -= left;
}

// Nothing to release: the file belongs to the caller.
void term_source(j_decompress_ptr) {}

}  // namespace

void attach(j_decompress_ptr info, FileSource& source, platform::File& file) {
    source.pub.init_source = init_source;
    source.pub.fill_input_buffer = fill_input_buffer;
    source.pub.skip_input_data = skip_input_data;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = term_source;
    source.pub.bytes_in_buffer = 0;
    source.pub.next_input_byte = nullptr;
    source.file = &file;
    source.started = false;
    info->src = &source.pub;
}

}  // namespace mirv::jpeg
