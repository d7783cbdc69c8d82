// How long a started program lives: a stop ends its whole process group,
// the thread that started it takes it along when it ends, and the program
// starts with plain signal settings whatever its caller has set.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/process.h"
#include "process_watch.h"
#include "test_dir.h"

using namespace platform;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(ProcessLifetime, AStopEndsWhatTheProgramStarted) {
    TestDir dir;
    const std::string helper_file = dir.path() + "helper.pid";
    int error = 0;
    auto p = Process::start({"/bin/sh", "-c",
                             "sleep 30 & echo $! > '" + helper_file + ".new'; mv '" + helper_file +
                                 ".new' '" + helper_file + "'; wait"},
                            "", -1, error);
    ASSERT_TRUE(p) << error;
    const pid_t helper = pid_in_file(helper_file);
    ASSERT_GT(helper, 0);
    EXPECT_EQ(getpgid(p->pid()), p->pid());  // a group of its own
    EXPECT_EQ(getpgid(helper), p->pid());
    p->terminate(1280);
    EXPECT_EQ(p->exit_code(), 1280u);
    EXPECT_TRUE(ends_within(helper, 1000ms));
    if (running(helper)) kill(helper, SIGKILL);
}

TEST(ProcessLifetime, TheProgramEndsWithTheThreadThatStartedIt) {
    std::unique_ptr<Process> p;
    std::thread([&p] {
        int error = 0;
        p = Process::start({"/bin/sleep", "30"}, "", -1, error);
    }).join();
    ASSERT_TRUE(p);
    // Handed to another thread, it is still killed when its starter ends.
    EXPECT_TRUE(p->wait(1000));
    EXPECT_EQ(p->exit_code(), 128u + SIGKILL);
}

TEST(ProcessLifetime, SignalSettingsOfTheCallerAreNotInherited) {
    struct sigaction ignore {
    }, old_term{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTERM, &ignore, &old_term);
    sigset_t blocked, old_mask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &blocked, &old_mask);

    int error = 0;
    auto p = Process::start({"/bin/sleep", "30"}, "", -1, error);
    pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    sigaction(SIGTERM, &old_term, nullptr);
    ASSERT_TRUE(p) << error;

    // Read once the program runs (after exec its status shows its own name).
    const auto deadline = Clock::now() + 10s;
    while (status_field(p->pid(), "Name:") != "sleep" && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(status_field(p->pid(), "SigIgn:"), "0000000000000000");
    EXPECT_EQ(status_field(p->pid(), "SigBlk:"), "0000000000000000");
    p->terminate(1);
}

TEST(ProcessLifetime, StartFailuresAreReportedWithTheirErrno) {
    TestDir dir;
    const std::string plain = dir.file("plain.txt", "text");
    const std::string garbage = dir.file("garbage", "\x01\x02 no program");
    chmod(garbage.c_str(), 0755);
    struct Case {
        std::vector<std::string> argv;
        std::string working_dir;
        int error;
    } cases[] = {
        {{"/nonexistent/program"}, "", ENOENT},
        {{plain}, "", EACCES},  // not executable
        {{garbage}, "", ENOEXEC},
        {{"/bin/true"}, "/nonexistent/dir", ENOENT},
    };
    for (const Case& c : cases) {
        int error = 0;
        EXPECT_EQ(Process::start(c.argv, c.working_dir, -1, error), nullptr) << c.argv[0];
        EXPECT_EQ(error, c.error) << c.argv[0] << " in " << c.working_dir;
    }
}
