/*
 * Holds the writer lock for one request that changes an archive, and marks the thread as holding
 * one. A second request on the same thread then gets the busy result at once instead of waiting
 * for itself.
 */
#include "dispatch/archive_lock.h"

#include "dispatch/operation_table.h"

namespace corax {
namespace {

thread_local bool thread_holds_archive_lock = false;

}  // namespace

bool changes_archive(std::string_view operation) {
    return same_name(operation, "Append") || same_name(operation, "Delete");
}

ArchiveLock::ArchiveLock(ArchiveRequest& request, std::chrono::milliseconds wait)
    : result_(thread_holds_archive_lock ? CX_BUSY : take(request, wait)) {
    // Only the object that set the flag clears it, so a nested lock refused as busy leaves the
    // outer lock's mark in place.
    if (result_ == CX_OK) marks_thread_ = thread_holds_archive_lock = true;
}

ArchiveLock::~ArchiveLock() {
    if (marks_thread_) thread_holds_archive_lock = false;
}

int ArchiveLock::take(ArchiveRequest& request, std::chrono::milliseconds wait) {
    auto keep_waiting = [&request] {
        return !request.lpfnCallback || request.lpfnCallback(CXCB_POLL, &request) != CXCB_STOP;
    };
    switch (lock_.acquire(request.lpstrArchive, wait, keep_waiting)) {
        case platform::LockResult::locked:
        case platform::LockResult::unavailable: return CX_OK;
        case platform::LockResult::stopped: return CX_STOPPED;
        case platform::LockResult::busy: break;
    }
    return CX_BUSY;
}

}  // namespace corax
