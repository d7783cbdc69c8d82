// A packer never outlives its caller: killing the program that runs it
// through the library (SIGKILL or SIGTERM, the library called from the main
// thread or from another one) ends the packer at once, and stopping the
// corax command with SIGTERM, SIGHUP or SIGINT ends the packer and what it
// started; no capture file stays behind either way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "corax32.h"
#include "process_watch.h"
#include "test_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

int status_of(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

class PackerDeath : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() + "bin");
        std::filesystem::create_directories(dir.path() + "tmp");
        std::filesystem::create_directories(dir.path() + "out");
        std::filesystem::create_directories(dir.path() + "nomodules");
        dir.file("x.arj", "archive bytes");
    }

    // A fake arj that writes its process id and sleeps; with a helper it
    // first starts a sleeping child of its own and writes that one's id too.
    void fake_arj(bool with_helper) {
        const std::string script = dir.path() + "bin/arj";
        std::ofstream out(script);
        out << "#!/bin/sh\nPATH=/usr/bin:/bin\n";
        if (with_helper)
            out << "sleep 30 &\necho $! > '" << helper_pid_path() << ".new'\n"
                << "mv '" << helper_pid_path() << ".new' '" << helper_pid_path() << "'\n";
        out << "echo $$ > '" << packer_pid_path() << ".new'\n"
            << "mv '" << packer_pid_path() << ".new' '" << packer_pid_path() << "'\n";
        out << (with_helper ? "wait\n" : "exec sleep 30\n");
        out.close();
        chmod(script.c_str(), 0755);
    }

    std::string packer_pid_path() const { return dir.path() + "packer.pid"; }
    std::string helper_pid_path() const { return dir.path() + "helper.pid"; }

    // Every file left in the private temporary folder (capture files).
    int temp_files_left() const {
        int n = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path() + "tmp"))
            n += entry.is_regular_file() ? 1 : 0;
        return n;
    }

    TestDir dir;
    ScopedEnv path_{"PATH", dir.path() + "bin"};
    ScopedEnv tmp_{"TMPDIR", dir.path() + "tmp"};
    ScopedEnv modules_{"CORAX_MODULE_PATH", dir.path() + "nomodules"};
};

// The library's caller killed.
struct CallerKill {
    const char* what;
    int signal_number;
    bool from_worker_thread;
};

void PrintTo(const CallerKill& c, std::ostream* os) { *os << c.what; }

class CallerKilled : public PackerDeath, public ::testing::WithParamInterface<CallerKill> {
protected:
    // A child process that extracts through the library and never returns.
    pid_t start_caller(bool from_worker_thread) {
        const std::string archive = dir.path() + "x.arj";
        const std::string target = dir.path() + "out";
        const pid_t child = fork();
        if (child != 0) return child;
        auto extract = [&] {
            ArchiveRequest r{};
            r.dwSize = sizeof r;
            r.lpstrArchive = archive.c_str();
            r.lpstrDirectory = target.c_str();
            CxExtract(&r);
        };
        if (from_worker_thread)
            std::thread(extract).join();
        else
            extract();
        _exit(0);
    }
};

TEST_P(CallerKilled, ThePackerEndsWithItsCaller) {
    const CallerKill& c = GetParam();
    fake_arj(false);
    const pid_t caller = start_caller(c.from_worker_thread);
    ASSERT_GT(caller, 0);
    const pid_t packer = pid_in_file(packer_pid_path());
    ASSERT_GT(packer, 0) << c.what;
    ASSERT_TRUE(running(packer)) << c.what;

    kill(caller, c.signal_number);
    const int status = status_of(caller);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << c.what;
    EXPECT_TRUE(ends_within(packer, 1000ms)) << c.what;
    EXPECT_EQ(temp_files_left(), 0) << c.what;
    end_if_running(packer);
}

INSTANTIATE_TEST_SUITE_P(Cases, CallerKilled,
                         ::testing::Values(CallerKill{"SIGKILL", SIGKILL, false},
                                           CallerKill{"SIGTERM", SIGTERM, false},
                                           CallerKill{"SIGKILL, worker thread", SIGKILL, true},
                                           CallerKill{"SIGTERM, worker thread", SIGTERM, true}));

// The corax command stopped by a signal.
struct CommandStop {
    const char* what;
    int signal_number;
    bool handled;  // the command stops in order (exit code 1) and ends the packer's group
};

void PrintTo(const CommandStop& c, std::ostream* os) { *os << c.what; }

class CommandStopped : public PackerDeath, public ::testing::WithParamInterface<CommandStop> {
protected:
    pid_t start_corax() {
        const pid_t child = fork();
        if (child != 0) return child;
        execl(CORAX_PROGRAM, CORAX_PROGRAM, "extract", (dir.path() + "x.arj").c_str(), "-C",
              (dir.path() + "out").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
};

TEST_P(CommandStopped, ThePackerAndWhatItStartedEnd) {
    const CommandStop& c = GetParam();
    fake_arj(true);
    const pid_t corax = start_corax();
    ASSERT_GT(corax, 0);
    const pid_t packer = pid_in_file(packer_pid_path());
    const pid_t helper = pid_in_file(helper_pid_path());
    ASSERT_GT(packer, 0) << c.what;
    ASSERT_GT(helper, 0) << c.what;

    kill(corax, c.signal_number);
    const int status = status_of(corax);
    if (c.handled) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.what;
        EXPECT_TRUE(ends_within(helper, 1000ms)) << c.what;
    } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << c.what;
    }
    EXPECT_TRUE(ends_within(packer, 1000ms)) << c.what;
    EXPECT_EQ(temp_files_left(), 0) << c.what;
    end_if_running(packer);
    end_if_running(helper);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandStopped,
                         ::testing::Values(CommandStop{"SIGTERM", SIGTERM, true},
                                           CommandStop{"SIGHUP", SIGHUP, true},
                                           CommandStop{"SIGINT", SIGINT, true},
                                           CommandStop{"SIGKILL", SIGKILL, false}));

}  // namespace
