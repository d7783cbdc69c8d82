// Taking a writer's lock: one try at a time without blocking, so that the
// wait is bounded and the caller may stop it.
#include "platform/writer_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <thread>

#include "platform/filefind.h"
#include "platform/path.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Pauses between tries grow from 1 ms to this, so that a short wait ends
// soon after the other writer and a long one costs little.
constexpr std::chrono::milliseconds longest_pause{50};

enum class Outcome {
    locked,
    contended,    // another writer holds what was to be locked
    changed,      // the path named something else meanwhile: try again
    unavailable,  // nothing that can be locked
};

struct Attempt {
    Outcome outcome;
    File locked;
};

File open_folder_of(const std::string& path) {
    const std::string folder = path.substr(0, file_name_offset(path));
    return File(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

Outcome try_flock(const File& file, int operation) {
    if (!file.is_open()) return Outcome::unavailable;
    if (::flock(file.fd(), operation | LOCK_NB) == 0) return Outcome::locked;
    return errno == EWOULDBLOCK ? Outcome::contended : Outcome::unavailable;
}

bool names_same_file(const std::string& path, const File& file) {
    struct stat named, opened;
    return ::stat(path.c_str(), &named) == 0 && fstat(file.fd(), &opened) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// The file exists: lock it, let a writer that is still creating it (and so
// holds its folder) finish first, and make sure the path still names it.
Attempt lock_existing_file(const std::string& path) {
    File file = File::open_existing(path);
    if (!file.is_open()) return {errno == ENOENT ? Outcome::changed : Outcome::unavailable, {}};
    if (Outcome outcome = try_flock(file, LOCK_EX); outcome != Outcome::locked)
        return {outcome, {}};
    // The shared lock only waits for a creator; closing the folder drops it.
    if (try_flock(open_folder_of(path), LOCK_SH) == Outcome::contended)
        return {Outcome::contended, {}};
    if (!names_same_file(path, file)) return {Outcome::changed, {}};
    return {Outcome::locked, std::move(file)};
}

// No file of that name yet: lock the folder that is to hold it, and make sure
// the name is still free.
Attempt lock_folder_for_new_file(const std::string& path) {
    File folder = open_folder_of(path);
    if (Outcome outcome = try_flock(folder, LOCK_EX); outcome != Outcome::locked)
        return {outcome, {}};
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return {Outcome::changed, {}};
    return {Outcome::locked, std::move(folder)};
}

// A file whose name differs from the missing `path` only in case, first in
// name order: some writers (the DOS file search) take it for the name, so
// writers that spell the name either way must lock the same file.
std::optional<std::string> file_named_in_other_case(const std::string& path) {
    const std::size_t name_at = file_name_offset(path);
    if (path.find_first_of("*?", name_at) != std::string::npos) return std::nullopt;
    for (const FoundFile& found : find_files(path, FA_ARCH))
        if (!(found.attributes & FA_DIREC)) return path.substr(0, name_at) + found.name;
    return std::nullopt;
}

Attempt try_lock(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        return S_ISREG(st.st_mode) ? lock_existing_file(path) : Attempt{Outcome::unavailable, {}};
    if (errno != ENOENT) return {Outcome::unavailable, {}};
    if (std::optional<std::string> other = file_named_in_other_case(path)) {
        Attempt attempt = lock_existing_file(*other);
        // The lock must still hold when the name itself is free then.
        if (attempt.outcome == Outcome::locked && ::stat(path.c_str(), &st) == 0)
            return {Outcome::changed, {}};
        return attempt;
    }
    return lock_folder_for_new_file(path);
}

}  // namespace

LockResult WriterLock::acquire(std::string_view path, std::chrono::milliseconds timeout,
                               const std::function<bool()>& keep_waiting) {
    release();
    const std::string name = full_path(path);
    const Clock::time_point deadline = Clock::now() + timeout;
    std::chrono::milliseconds pause{1};
    for (;;) {
        Attempt attempt = try_lock(name);
        if (attempt.outcome == Outcome::locked) {
            locked_ = std::move(attempt.locked);
            return LockResult::locked;
        }
        if (attempt.outcome == Outcome::unavailable) return LockResult::unavailable;
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return LockResult::busy;
        if (keep_waiting && !keep_waiting()) return LockResult::stopped;
        if (attempt.outcome == Outcome::contended) {
            std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
            pause = std::min(pause * 2, longest_pause);
        }
    }
}

}  // namespace platform
