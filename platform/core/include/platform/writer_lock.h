#pragma once
// The exclusive advisory lock (flock) of a program that changes a file by
// writing a new one and renaming it onto the file's name. It is held on the
// file the path names, or, while no file of that name exists, on the folder
// that is to hold it. A waiter that gets the lock checks that the path still
// names what it locked (a writer before it may have put a new file in its
// place) and tries again when not. Other programs that take the same lock
// never see each other's work lost; readers need no lock, since the file is
// only ever replaced whole.
#include <chrono>
#include <functional>
#include <string_view>

#include "platform/api.h"
#include "platform/file.h"

namespace platform {

enum class LockResult {
    locked,       // the lock is held
    unavailable,  // nothing to lock (no readable file or folder, no locks on
                  // that file system): the writer goes on without
    busy,         // another writer held it for the whole wait
    stopped,      // the caller asked to stop waiting
};

class PLATFORM_API WriterLock {
public:
    WriterLock() noexcept = default;
    WriterLock(WriterLock&&) noexcept = default;
    WriterLock& operator=(WriterLock&&) noexcept = default;

    // Takes the lock for the file at `path`, waiting at most `timeout` for
    // another writer. `keep_waiting` is asked between tries; false ends the
    // wait with `stopped`.
    LockResult acquire(std::string_view path, std::chrono::milliseconds timeout,
                       const std::function<bool()>& keep_waiting);

    bool held() const noexcept { return locked_.is_open(); }
    // Gives the lock up (closing the descriptor does it too).
    void release() noexcept { locked_.close(); }

private:
    File locked_;  // the file or folder the lock is held on
};

}  // namespace platform
