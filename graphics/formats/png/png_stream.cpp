/*
 * Connects libpng to a platform::File through a Stream. create_reader and create_writer register
 * the Stream as both the error pointer and the I/O pointer. The read and write callbacks move
 * bytes and raise png_error on failure, and leave_conversion then longjmps to the caller's
 * png_jmpbuf point.
 */
#include "png_stream.h"

namespace mirv::png {

namespace {

Stream& stream_of(png_structp png) { return *static_cast<Stream*>(png_get_io_ptr(png)); }

void PNGCBAPI read_from_file(png_structp png, png_bytep data, png_size_t length) {
    Stream& s = stream_of(png);
    const long got = s.file->read_full(data, length);
    // A negative count marks a failure of the file itself in io_failed, so the caller can tell it
    // from a short file; both cases still end in png_error.
    if (got < 0) s.io_failed = true;
    if (got != static_cast<long>(length)) png_error(png, "file ends early or cannot be read");
}

void PNGCBAPI write_to_file(png_structp png, png_bytep data, png_size_t length) {
    Stream& s = stream_of(png);
    if (!s.file->write_all(data, length)) {
        s.io_failed = true;
        png_error(png, "file cannot be written");
    }
}

// Everything written goes straight to the file.
void PNGCBAPI flush_nothing(png_structp) {}

[[noreturn]] void PNGCBAPI leave_conversion(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void PNGCBAPI ignore_warning(png_structp, png_const_charp) {}

}  // namespace

png_structp create_reader(Stream& stream) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &stream, leave_conversion, ignore_warning);
    if (png) png_set_read_fn(png, &stream, read_from_file);
    return png;
}

png_structp create_writer(Stream& stream) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &stream, leave_conversion, ignore_warning);
    if (png) png_set_write_fn(png, &stream, write_to_file, flush_nothing);
    return png;
}

}  // namespace mirv::png
