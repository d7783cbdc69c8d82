// Writers' locks: one writer at a time on an archive, waiting bounded and
// stoppable, never fooled by a file renamed into the archive's place; the
// dispatcher holds the lock around every module and packer that changes an
// archive, and readers never wait for it.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "corax_fixture.h"
#include "platform/file.h"
#include "platform/writer_lock.h"

namespace {

using platform::LockResult;
using platform::WriterLock;
using namespace std::chrono_literals;

// A lock taken through a descriptor of its own, as another process would.
platform::File foreign_lock(const std::string& path) {
    const bool folder = path.back() == '/';
    platform::File file(::open(path.c_str(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC));
    EXPECT_TRUE(file.is_open()) << path;
    EXPECT_EQ(flock(file.fd(), LOCK_EX | LOCK_NB), 0) << path;
    return file;
}

bool lockable_by_others(const std::string& path) {
    platform::File file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return file.is_open() && flock(file.fd(), LOCK_EX | LOCK_NB) == 0;
}

LockResult acquire(WriterLock& lock, const std::string& path,
                   const std::function<bool()>& keep_waiting = {}) {
    return lock.acquire(path, 40ms, keep_waiting);
}

class WriterLocks : public CoraxTest {};

TEST_F(WriterLocks, OneWriterAtATime) {
    const std::string archive = dir.file("a.arc");
    struct Case {
        const char* held_on;  // what another writer holds: "" nothing, "file", "folder"
        const char* name;     // the path asked for
        LockResult result;
    } cases[] = {
        {"", "a.arc", LockResult::locked},
        {"file", "a.arc", LockResult::busy},
        {"folder", "a.arc", LockResult::busy},  // someone is still creating it
        {"", "new.arc", LockResult::locked},
        {"folder", "new.arc", LockResult::busy},
        {"file", "new.arc", LockResult::locked},  // another archive's lock is no matter
        {"file", "A.ARC", LockResult::busy},      // the file the DOS search takes for it
        {"", "A.ARC", LockResult::locked},
        {"", "sub", LockResult::unavailable},  // a folder is no archive to lock
    };
    std::filesystem::create_directory(dir.path() + "sub");
    for (const Case& c : cases) {
        platform::File other;
        if (std::string(c.held_on) == "file") other = foreign_lock(archive);
        if (std::string(c.held_on) == "folder") other = foreign_lock(dir.path());
        WriterLock lock;
        int polls = 0;
        EXPECT_EQ(acquire(lock, dir.path() + c.name, [&] { return ++polls > 0; }), c.result)
            << c.held_on << " " << c.name;
        EXPECT_EQ(lock.held(), c.result == LockResult::locked) << c.name;
        EXPECT_EQ(polls > 0, c.result == LockResult::busy) << c.name;
    }
}

TEST_F(WriterLocks, HeldLockKeepsOthersOutUntilReleased) {
    for (const char* name : {"a.arc", "new.arc"}) {
        if (std::string(name) == "a.arc") dir.file(name);
        const std::string path = dir.path() + name;
        WriterLock first, second;
        ASSERT_EQ(acquire(first, path), LockResult::locked) << name;
        EXPECT_EQ(acquire(second, path), LockResult::busy) << name;
        first.release();
        EXPECT_EQ(acquire(second, path), LockResult::locked) << name;
    }
}

TEST_F(WriterLocks, StopEndsTheWait) {
    const std::string archive = dir.file("a.arc");
    platform::File other = foreign_lock(archive);
    WriterLock lock;
    int polls = 0;
    EXPECT_EQ(lock.acquire(archive, 60s, [&] { return ++polls < 3; }), LockResult::stopped);
    EXPECT_EQ(polls, 3);
    EXPECT_FALSE(lock.held());
}

TEST_F(WriterLocks, AWaiterLocksTheFileThatTookTheArchivesPlace) {
    const std::string archive = dir.file("a.arc", "old");
    WriterLock first, second;
    ASSERT_EQ(acquire(first, archive), LockResult::locked);
    // The first writer puts its new archive in place and ends.
    bool replaced = false;
    auto replace_then_wait = [&] {
        if (!replaced) {
            dir.file("a1.arc", "new");
            EXPECT_EQ(std::rename((dir.path() + "a1.arc").c_str(), archive.c_str()), 0);
            first.release();
            replaced = true;
        }
        return true;
    };
    ASSERT_EQ(acquire(second, archive, replace_then_wait), LockResult::locked);
    EXPECT_TRUE(replaced);
    EXPECT_FALSE(lockable_by_others(archive));  // the new file is the one locked
}

// The dispatcher's side: a callback that counts polls and may free the lock
// held by the test or ask to stop.
struct LockScript {
    platform::File held;
    int polls = 0;
    int release_at = 0;  // poll that frees the lock (0: never)
    int stop_at = 0;     // poll that asks to stop (0: never)
};
LockScript* script = nullptr;

int scripted_poll(int code, ArchiveRequest*) {
    if (code != CXCB_POLL) return 0;
    ++script->polls;
    if (script->polls == script->release_at) script->held.close();
    return script->polls == script->stop_at ? CXCB_STOP : 0;
}

class DispatchedWriters : public CoraxTest {};

TEST_F(DispatchedWriters, ChangingOperationsWaitForTheLockReadersDoNot) {
    use_fake_modules();
    fake_packer("arj", "");
    struct Case {
        const char* operation;
        const char* archive;
        int release_at, stop_at;
        int result;
        bool served;  // the module or packer ran
        bool polled;  // the callback was asked while waiting
    } cases[] = {
        {"Append", "a.arc", 2, 0, 0, true, true},
        {"Delete", "a.arc", 0, 3, CX_STOPPED, false, true},
        {"Delete", "a.arj", 1, 0, 0, true, true},  // a packer row waits too
        {"Append", "a.arj", 0, 1, CX_STOPPED, false, true},
        {"List", "a.arc", 0, 1, 0, true, false},
        {"Extract", "a.arc", 0, 1, 0, true, false},
    };
    for (const Case& c : cases) {
        const std::string archive = dir.file(c.archive);
        std::remove(module_log_path().c_str());
        std::remove(log_path().c_str());
        LockScript s{foreign_lock(archive), 0, c.release_at, c.stop_at};
        script = &s;
        ArchiveRequest r = request_for(archive);
        r.lpfnCallback = scripted_poll;
        r.lpstrListing = listing.data();
        const std::string op = c.operation;
        const int result = op == "Append"    ? CxAppend(&r)
                           : op == "Delete"  ? CxDelete(&r)
                           : op == "Extract" ? CxExtract(&r)
                                             : CxList(&r);
        script = nullptr;
        EXPECT_EQ(result, c.result) << op << " " << c.archive;
        EXPECT_EQ(module_calls().size() + packer_runs().size(), c.served ? 1u : 0u)
            << op << " " << c.archive;
        EXPECT_EQ(s.polls > 0, c.polled) << op << " " << c.archive;
    }
}

}  // namespace
