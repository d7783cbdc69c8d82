/*
 * Wraps a file on disk as a libzip source driven by a command callback. The source owns one heap
 * SourceState, which holds the file's path, size and time as chosen, a descriptor, a read position
 * and the last error. libzip calls source_command with OPEN, then READ, SEEK and TELL, then CLOSE,
 * and finally FREE, which releases the state. Each open and each read first polls the caller's
 * Progress, so a stop fails the command with ZIP_ER_CANCELLED.
 */
#include "file_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace zipsup {
namespace {

// `progress` is a reference, so the Progress must outlive the source until libzip sends FREE. An
// `fd` of -1 means the file is not open.
struct SourceState {
    SourceFile file;
    Progress& progress;
    int fd = -1;
    std::uint64_t position = 0;
    zip_error_t error;
};

// Records the error for a later ZIP_SOURCE_ERROR query and returns -1, libzip's failure value.
zip_int64_t failed(SourceState& state, int zip_code, int system_code) {
    zip_error_set(&state.error, zip_code, system_code);
    return -1;
}

zip_int64_t open_file(SourceState& state) {
    state.progress.poll();
    // The stop is checked before opening, so a cancelled request never opens or announces the next
    // file.
    if (state.progress.stopped()) return failed(state, ZIP_ER_CANCELLED, 0);
    state.progress.start_file(state.file.path);
    state.fd = ::open(state.file.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (state.fd < 0) return failed(state, ZIP_ER_OPEN, errno);
    // A reopened source starts reading from the beginning again.
    state.position = 0;
    return 0;
}

zip_int64_t read_file(SourceState& state, void* data, zip_uint64_t length) {
    state.progress.poll();
    if (state.progress.stopped()) return failed(state, ZIP_ER_CANCELLED, 0);
    // Never more than the size the file had when it was chosen: a file that
    // grows meanwhile does not make the member disagree with its header.
    const std::uint64_t left = state.file.size - std::min(state.position, state.file.size);
    // The read is capped at what is left of the chosen size. For example, with size 1000, position
    // 900 and a request for 8192 bytes, only 100 bytes are read. At or past the size nothing is
    // read, and 0 tells libzip the data has ended.
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, left));
    ssize_t count;
    do {
        // pread reads at the tracked position, so a seek only has to move `position`. A read
        // interrupted by a signal is retried.
        count = ::pread(state.fd, data, wanted, static_cast<off_t>(state.position));
    } while (count < 0 && errno == EINTR);
    if (count < 0) return failed(state, ZIP_ER_READ, errno);
    // A short read advances the position by only the bytes actually read.
    state.position += static_cast<std::uint64_t>(count);
    state.progress.percent(state.position, state.file.size);
    return count;
}

zip_int64_t describe(SourceState& state, void* data, zip_uint64_t length) {
    zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &state.error);
    if (!st) return -1;
    zip_stat_init(st);
    st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    st->size = state.file.size;
    st->mtime = state.file.mtime;
    return 0;
}

zip_int64_t seek(SourceState& state, void* data, zip_uint64_t length) {
    // libzip works out the new offset from the seek arguments in `data`, bounded by the chosen
    // size. A negative result means the error has already been set.
    const zip_int64_t position =
        zip_source_seek_compute_offset(state.position, state.file.size, data, length, &state.error);
    if (position < 0) return -1;
    state.position = static_cast<std::uint64_t>(position);
    return 0;
}

zip_int64_t source_command(void* user, void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
    SourceState& state = *static_cast<SourceState*>(user);
    switch (cmd) {
        case ZIP_SOURCE_OPEN: return open_file(state);
        case ZIP_SOURCE_READ: return read_file(state, data, length);
        case ZIP_SOURCE_CLOSE:
            // Resetting fd makes a later CLOSE or FREE skip the close.
            if (state.fd >= 0) ::close(state.fd);
            state.fd = -1;
            return 0;
        case ZIP_SOURCE_STAT: return describe(state, data, length);
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&state.error, data, length);
        case ZIP_SOURCE_SEEK: return seek(state, data, length);
        case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(state.position);
        case ZIP_SOURCE_FREE:
            if (state.fd >= 0) ::close(state.fd);
            zip_error_fini(&state.error);
            // The state was allocated with new in make_file_source, and FREE is libzip's last call
            // to this source.
            delete &state;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // Listing SEEK and TELL marks the source as seekable to libzip.
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                ZIP_SOURCE_SUPPORTS, -1);
        default: return failed(state, ZIP_ER_OPNOTSUPP, 0);
    }
}

}  // namespace

zip_source_t* make_file_source(zip_t* archive, const SourceFile& file, Progress& progress) {
    auto* state = new SourceState{file, progress, -1, 0, {}};
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function(archive, source_command, state);
    // When no source was made, libzip never took ownership of the state, so it is freed here.
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
    }
    return source;
}

}  // namespace zipsup
