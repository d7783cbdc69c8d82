/*
 * Reads a regular file as a byte stream: the file is opened in binary mode and kept only if it is
 * a regular file, and its size becomes the length.
 */
#include "platform/framework/file_in_stream.h"

#include <sys/stat.h>

TFileInStream::TFileInStream(TDocument& doc, const std::string& path) : TInStream(doc) {
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return;
    struct stat st {};
    // A directory or device is closed, so the stream reads as not open.
    if (fstat(fileno(file_), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(file_);
        file_ = nullptr;
        return;
    }
    length_ = static_cast<std::uint64_t>(st.st_size);
}

TFileInStream::~TFileInStream() {
    if (file_) std::fclose(file_);
}

std::size_t TFileInStream::Read(char* buffer, std::size_t size) {
    if (!file_ || size == 0) return 0;
    const std::size_t n = std::fread(buffer, 1, size, file_);
    // A short read at end of file does not set failed_; only a stream error does.
    if (n < size && std::ferror(file_)) failed_ = true;
    return n;
}
