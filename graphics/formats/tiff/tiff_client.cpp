/*
 * Gives libtiff client procedures over either a platform::File or a MemoryStream, plus handlers
 * that show its messages as boxes. open_file and open_memory both go through open_with, which
 * passes the stream itself as the client handle, so each callback casts the handle back to its
 * stream type. Both kinds of seek share target_of for the offset arithmetic. Close, map and unmap
 * do nothing, so the stream stays with its owner.
 */
#include "tiff_client.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "frame/frame_calls.h"
#include "platform/msgbox.h"

namespace mirv::tiff {

namespace {

constexpr std::size_t kLongestMessage = 400;

// --- our files -------------------------------------------------------------

platform::File& file_of(thandle_t h) { return *static_cast<platform::File*>(h); }

tmsize_t read_file(thandle_t h, void* data, tmsize_t size) {
    // A negative size is refused before the cast to size_t would turn it into a huge count.
    if (size < 0) return -1;
    return file_of(h).read_full(data, static_cast<std::size_t>(size));
}

tmsize_t write_file(thandle_t h, void* data, tmsize_t size) {
    if (size < 0) return -1;
    return file_of(h).write_all(data, static_cast<std::size_t>(size)) ? size : -1;
}

// The absolute offset a seek asks for, or -1.
std::int64_t target_of(std::int64_t here, std::int64_t end, toff_t offset, int whence) {
    // toff_t is unsigned, so a backward seek arrives as a large value that this cast turns back
    // into a negative delta: offset -10 with SEEK_CUR at 100 gives 90.
    const auto delta = static_cast<std::int64_t>(offset);
    std::int64_t base = 0;
    if (whence == SEEK_CUR)
        base = here;
    else if (whence == SEEK_END)
        base = end;
    else if (whence != SEEK_SET)
        return -1;
    // A negative base (a position or size that could not be had) is refused, and a positive delta
    // that would overflow int64 is caught before the addition.
    if (base < 0 || (delta > 0 && base > std::numeric_limits<std::int64_t>::max() - delta))
        return -1;
    const std::int64_t target = base + delta;
    // Seeking before the start fails; seeking past the end is allowed.
    return target < 0 ? -1 : target;
}

toff_t seek_file(thandle_t h, toff_t offset, int whence) {
    platform::File& f = file_of(h);
    const std::int64_t target = target_of(f.position(), f.size(), offset, whence);
    if (target < 0 || !f.seek(static_cast<std::uint64_t>(target))) return static_cast<toff_t>(-1);
    return static_cast<toff_t>(target);
}

toff_t size_of_file(thandle_t h) {
    const std::int64_t size = file_of(h).size();
    return size < 0 ? 0 : static_cast<toff_t>(size);
}

// --- memory ----------------------------------------------------------------

MemoryStream& memory_of(thandle_t h) { return *static_cast<MemoryStream*>(h); }

tmsize_t read_memory(thandle_t h, void* data, tmsize_t size) {
    MemoryStream& m = memory_of(h);
    if (size < 0) return -1;
    // A position at or past the end reads nothing, which libtiff sees as a short read.
    if (m.position >= m.bytes.size()) return 0;
    const std::uint64_t count =
        std::min<std::uint64_t>(static_cast<std::uint64_t>(size), m.bytes.size() - m.position);
    std::memcpy(data, m.bytes.data() + m.position, count);
    m.position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t write_memory(thandle_t h, void* data, tmsize_t size) {
    MemoryStream& m = memory_of(h);
    if (size < 0) return -1;
    const auto count = static_cast<std::uint64_t>(size);
    try {
        // Writing past the end grows the vector, which zero-fills any gap left by an earlier seek
        // beyond it. A failed allocation returns -1 instead of throwing into libtiff.
        if (m.bytes.size() < m.position + count) m.bytes.resize(m.position + count);
    } catch (...) {
        return -1;
    }
    if (count) std::memcpy(m.bytes.data() + m.position, data, count);
    m.position += count;
    return size;
}

toff_t seek_memory(thandle_t h, toff_t offset, int whence) {
    MemoryStream& m = memory_of(h);
    const std::int64_t target =
        target_of(static_cast<std::int64_t>(m.position), static_cast<std::int64_t>(m.bytes.size()),
                  offset, whence);
    if (target < 0) return static_cast<toff_t>(-1);
    m.position = static_cast<std::uint64_t>(target);
    return static_cast<toff_t>(target);
}

toff_t size_of_memory(thandle_t h) { return memory_of(h).bytes.size(); }

// --- both ------------------------------------------------------------------

// The stream is closed by its owner, not by libtiff.
int close_nothing(thandle_t) { return 0; }

// Returning 0 means there is no mapping, so libtiff reads through the read procedure.
int map_nothing(thandle_t, void**, toff_t*) { return 0; }
void unmap_nothing(thandle_t, void*, toff_t) {}

void show(const char* caption, UINT icon, const char* module, const char* format,
          va_list args) noexcept {
    // Formatting or the box may throw, for instance without memory, and nothing may escape into
    // libtiff's C code.
    try {
        const std::string text = message_text(module, format, args);
        platform::message_box(nullptr, text.c_str(), caption, MB_OK | icon | MB_SYSTEMMODAL);
    } catch (...) {
    }
}

// Non-zero: handled here, libtiff's own handlers stay silent.
int show_error(TIFF*, void*, const char* module, const char* format, va_list args) {
    show("TIFF Error", MB_ICONERROR, module, format, args);
    return 1;
}

int show_warning(TIFF*, void*, const char* module, const char* format, va_list args) {
    // Warnings suppressed by the quiet setting still return 1, so libtiff's default handler stays
    // silent too.
    if (!quiet_setting()) show("TIFF Warning", MB_ICONWARNING, module, format, args);
    return 1;
}

TIFF* open_with(const char* name, const char* mode, thandle_t handle, TIFFReadWriteProc read,
                TIFFReadWriteProc write, TIFFSeekProc seek, TIFFSizeProc size) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return nullptr;
    // Each single allocation libtiff makes for this handle is capped at kLargestAllocation.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kLargestAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, show_error, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, show_warning, nullptr);
    TIFF* t = TIFFClientOpenExt(name ? name : "", mode, handle, read, write, seek, close_nothing,
                                size, map_nothing, unmap_nothing, options);
    TIFFOpenOptionsFree(options);
    return t;
}

}  // namespace

std::string message_text(const char* module, const char* format, va_list args) {
    char text[kLongestMessage + 1] = {};
    std::size_t used = 0;
    if (module) {
        const int n = std::snprintf(text, sizeof text, "Module %s: ", module);
        // snprintf returns the length it wanted, which a long module name can push past the
        // buffer. Clamping it to 400 keeps text + used inside the buffer, and a negative result
        // counts as nothing used.
        used = n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), kLongestMessage);
    }
    // When the prefix already fills all 400 characters the message is dropped; otherwise vsnprintf
    // cuts it to the space left.
    if (format && used < kLongestMessage)
        std::vsnprintf(text + used, sizeof text - used, format, args);
    return text;
}

TIFF* open_file(platform::File& file, const char* name, const char* mode) {
    return open_with(name, mode, &file, read_file, write_file, seek_file, size_of_file);
}

TIFF* open_memory(MemoryStream& stream, const char* name, const char* mode) {
    return open_with(name, mode, &stream, read_memory, write_memory, seek_memory, size_of_memory);
}

}  // namespace mirv::tiff
