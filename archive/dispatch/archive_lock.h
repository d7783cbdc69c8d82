#pragma once
// Requests that change an archive (append, delete) hold an exclusive lock on
// it for their whole run, whichever module or packer serves them, so that
// two writers never work on one archive at once and neither loses the
// other's work. A second writer waits for the first; a wait that lasts too
// long ends with the busy result, 2026.
#include <chrono>
#include <string_view>

#include "corax32.h"
#include "platform/writer_lock.h"

namespace corax {

// How long a writer waits for another before it gives up.
inline constexpr std::chrono::milliseconds archive_lock_wait{30000};

// Whether the operation ("Append", "Delete", ...) changes the archive.
bool changes_archive(std::string_view operation);

// The lock of one request, held for the object's lifetime.
class ArchiveLock {
public:
    // Takes the lock on the request's archive, polling the request's
    // callback while it waits.
    explicit ArchiveLock(ArchiveRequest& request,
                         std::chrono::milliseconds wait = archive_lock_wait);
    ~ArchiveLock();
    ArchiveLock(const ArchiveLock&) = delete;
    ArchiveLock& operator=(const ArchiveLock&) = delete;

    // 0 when held (or when the archive's file system offers no lock), 2026
    // when another writer kept it for the whole wait or this thread already
    // holds one (a request started from a writer's callback, which would
    // wait for itself), 2028 when the callback asked to stop.
    int result() const { return result_; }

private:
    int take(ArchiveRequest& request, std::chrono::milliseconds wait);

    platform::WriterLock lock_;
    int result_;
    bool marks_thread_ = false;
};

}  // namespace corax
