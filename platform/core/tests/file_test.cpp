// The file wrapper: opening by the path rules, full transfers, seeking.
#include "platform/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/path.h"
#include "test_dir.h"

using namespace platform;

namespace {

// Turns every slash into a backslash, so the tests can hand DOS-style names to the path rules.
std::string backslashed(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// Reads the whole file from offset 0, and fails the test if fewer bytes come back than size()
// reports.
std::string contents(const File& f) {
    std::string text(static_cast<std::size_t>(f.size()), '\0');
    EXPECT_EQ(f.read_full_at(0, text.data(), text.size()), static_cast<long>(text.size()));
    return text;
}

// Changes the current directory for the lifetime of the object.
class ScopedDirectory {
public:
    // The old directory is saved before chdir so the destructor can return there even when an
    // assertion fails inside the scope.
    explicit ScopedDirectory(const std::string& dir) : old_(current_directory()) {
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    ~ScopedDirectory() { EXPECT_EQ(chdir(old_.c_str()), 0); }

private:
    std::string old_;
};

}  // namespace

// All three spellings (forward slashes, mixed, and all backslashes) must reach the same 7-byte
// file.
TEST(File, OpensAndCreatesByEitherSeparator) {
    TestDir dir;
    dir.file("d/PICTURE.BMP", "content");
    for (const std::string& name : {dir.path() + "d/PICTURE.BMP", dir.path() + "d\\PICTURE.BMP",
                                    backslashed(dir.path()) + "d\\PICTURE.BMP"}) {
        File f = File::open_existing(name);
        ASSERT_TRUE(f.is_open()) << name;
        char buf[16] = {};
        EXPECT_EQ(f.read_full(buf, sizeof buf), 7) << name;
        EXPECT_STREQ(buf, "content");
    }
    {
        // Relative to the current directory, as a program is given a name.
        ScopedDirectory here(dir.path());
        EXPECT_TRUE(File::open_existing("d\\PICTURE.BMP").is_open());
        // Creating by a backslashed relative name must place the file inside subdirectory d, as
        // the forward-slash checks below confirm.
        EXPECT_TRUE(File::create_new("d\\NEW.TXT").is_open());
        EXPECT_TRUE(File::create_always("d\\ALWAYS.TXT").is_open());
    }
    EXPECT_TRUE(regular_file_exists(dir.path() + "d/NEW.TXT"));
    EXPECT_TRUE(regular_file_exists(dir.path() + "d/ALWAYS.TXT"));
    // No file with a backslash in its name.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "d\\NEW.TXT"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "d\\ALWAYS.TXT"));
}

// A FIFO, a directory, a missing name and an empty name must all fail to open. A blocking open of
// a FIFO for reading would wait for a writer, so returning at all shows no such wait happens.
TEST(File, OpensOnlyRegularFilesAndNeverWaitsOnAPipe) {
    TestDir dir;
    ASSERT_EQ(mkfifo((dir.path() + "fifo").c_str(), 0600), 0);
    mkdir((dir.path() + "sub").c_str(), 0700);
    EXPECT_FALSE(File::open_existing(dir.path() + "fifo").is_open());
    EXPECT_FALSE(File::open_existing(dir.path() + "sub").is_open());
    EXPECT_FALSE(File::open_existing(dir.path() + "missing").is_open());
    EXPECT_FALSE(File::open_existing("").is_open());
    // The descriptor of a regular file blocks again (no spurious EAGAIN).
    File f = File::open_existing(dir.file("plain", "x"), true);
    ASSERT_TRUE(f.is_open());
    // O_NONBLOCK must be cleared on the descriptor handed back, and close-on-exec must be set so
    // it does not pass to programs started with exec.
    EXPECT_EQ(fcntl(f.fd(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(fcntl(f.fd(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    EXPECT_TRUE(f.write_all("y", 1));
}

// create_new must fail with EEXIST on an existing file and must not create the target of a
// dangling symlink. create_always on the same file truncates it to zero and writes anew.
TEST(File, CreateNewNeverReplacesAndNeverFollowsALink) {
    TestDir dir;
    std::string old = dir.file("old", "kept");
    EXPECT_FALSE(File::create_new(old).is_open());
    EXPECT_EQ(errno, EEXIST);
    std::string target = dir.path() + "target";
    ASSERT_EQ(symlink(target.c_str(), (dir.path() + "link").c_str()), 0);
    // The link points at a name not yet made, so following it would create target.
    EXPECT_FALSE(File::create_new(dir.path() + "link").is_open());
    EXPECT_FALSE(file_exists(target));

    File always = File::create_always(old);
    ASSERT_TRUE(always.is_open());
    EXPECT_EQ(always.size(), 0);  // emptied
    EXPECT_TRUE(always.write_all("new", 3));
    EXPECT_TRUE(always.close());
    EXPECT_EQ(contents(File::open_existing(old)), "new");
}

// Follows position and size through mixed calls. After ten bytes and an in-place "ab" at offset 2
// the content is 01ab456789. Reading 3 from offset 4 leaves the position at 7, and the next full
// read stops at 3 bytes at end of file.
TEST(File, PositionsSizesAndTransfersAtOffsets) {
    TestDir dir;
    File f = File::create_new(dir.path() + "data");
    ASSERT_TRUE(f.is_open());
    EXPECT_EQ(f.size(), 0);
    EXPECT_EQ(f.position(), 0);
    EXPECT_TRUE(f.write_all("0123456789", 10));
    EXPECT_EQ(f.position(), 10);
    EXPECT_TRUE(f.write_all_at(2, "ab", 2));
    EXPECT_EQ(f.position(), 10);  // unmoved
    EXPECT_TRUE(f.seek(4));
    char buf[8] = {};
    EXPECT_EQ(f.read_full(buf, 3), 3);
    EXPECT_STREQ(buf, "456");
    EXPECT_EQ(f.position(), 7);
    EXPECT_EQ(f.read_full(buf, sizeof buf), 3);  // only what is left
    EXPECT_EQ(f.read_full(buf, sizeof buf), 0);
    EXPECT_EQ(f.read_some(buf, sizeof buf), 0);
    // From offset 8 only 2 bytes remain, and a read past the end gives 0, not -1.
    EXPECT_EQ(f.read_full_at(8, buf, sizeof buf), 2);
    EXPECT_EQ(f.read_full_at(100, buf, sizeof buf), 0);
    EXPECT_EQ(contents(f), "01ab456789");
    EXPECT_TRUE(f.truncate(4));
    EXPECT_EQ(f.size(), 4);
    EXPECT_TRUE(f.sync());
    // UINT64_MAX does not fit a file offset, so the seek must fail.
    EXPECT_FALSE(f.seek(UINT64_MAX));
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(f.close());  // nothing open: nothing to report
    // A closed File reports -1 for size, position and reads, and false for writes.
    EXPECT_EQ(f.size(), -1);
    EXPECT_EQ(f.position(), -1);
    EXPECT_EQ(f.read_full(buf, 1), -1);
    EXPECT_FALSE(f.write_all("x", 1));
}

// Moving leaves the source closed. release() hands back the descriptor without closing it, and a
// File built from that number owns it again.
TEST(File, OwnershipMovesAndIsReleased) {
    TestDir dir;
    File a = File::open_existing(dir.file("a", "abc"));
    ASSERT_TRUE(a.is_open());
    File b(std::move(a));
    EXPECT_FALSE(a.is_open());
    ASSERT_TRUE(b.is_open());
    File c;
    EXPECT_FALSE(c.is_open());
    c = std::move(b);
    EXPECT_FALSE(b.is_open());
    int fd = c.release();
    EXPECT_FALSE(c.is_open());
    ASSERT_GE(fd, 0);
    File d(fd);  // taken over again, closed with d
    EXPECT_EQ(contents(d), "abc");
}

namespace {
// Does nothing; installing it lets SIGALRM interrupt system calls instead of ending the process.
void on_alarm(int) {}
}  // namespace

// The reader must gather exactly 20,000 bytes from 20 pieces arriving 5 ms apart while a 1 ms
// timer keeps interrupting it. The buffer is 10 bytes larger, so the read can end only at end of
// file, when the writer closes.
TEST(File, ShortAndInterruptedTransfersCarryOn) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    File reader(fds[0]);
    File writer(fds[1]);

    // Interruptions: a signal without SA_RESTART every millisecond while the
    // reader waits for the pieces the writer sends.
    struct sigaction action = {}, old_action = {};
    action.sa_handler = on_alarm;
    // An empty mask and no SA_RESTART flag, so an interrupted read returns EINTR instead of being
    // resumed by the kernel.
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGALRM, &action, &old_action), 0);

    const std::string piece(1000, 'p');
    constexpr int kPieces = 20;
    std::thread sender([&] {
        sigset_t block;
        sigemptyset(&block);
        sigaddset(&block, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &block, nullptr);  // the signals go to the reader
        for (int i = 0; i < kPieces; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ASSERT_TRUE(writer.write_all(piece.data(), piece.size()));
        }
        writer.close();
    });
    // Both the first expiry and the interval are 1000 microseconds.
    itimerval every_ms{{0, 1000}, {0, 1000}};
    setitimer(ITIMER_REAL, &every_ms, nullptr);
    std::vector<char> got(kPieces * piece.size() + 10);
    // read_full must carry on after each EINTR and each short read until the pipe closes.
    long n = reader.read_full(got.data(), got.size());
    // The timer is switched off before the previous handler is restored, so no alarm can arrive
    // under a handler that may end the process.
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sender.join();
    sigaction(SIGALRM, &old_action, nullptr);
    // Exactly kPieces * 1000 bytes: nothing is lost or repeated across interruptions.
    EXPECT_EQ(n, static_cast<long>(kPieces * piece.size()));
}
