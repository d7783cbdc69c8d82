// The tolvane32 program itself: the options it answers on the command line,
// before any window exists.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "test_dir.h"

extern char** environ;

namespace {

struct Finished {
    int status = -1;  // exit status; 128 + n for a signal n; -1: did not end
    std::string out;
    std::string err;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// This process's environment without any display, with `extra` added.
std::vector<std::string> EnvironmentWithoutDisplay(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
            env.push_back(text);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Runs the program with `args` and the environment `env`, its output and
// errors kept apart; ends it after 30 seconds.
Finished RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    const TestDir dir;
    const std::string out = dir.path() + "out", err = dir.path() + "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> words{TOLVANE32_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int failed =
        posix_spawn(&pid, TOLVANE32_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Finished result;
    if (failed != 0) {
        result.err = std::string("posix_spawn: ") + std::strerror(failed);
        return result;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.status = 128 + WTERMSIG(status);
    }
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

const std::string kProgram = TOLVANE32_PROGRAM;
const std::string kUsageStart = "Usage: " + kProgram + " [--] [FILE]...\n";
const std::string kVersionLine = std::string("tolvane32 ") + TOLVANE_VERSION + "\n";

// --help and --version answer without a display: the program never reaches
// the window system.
TEST(Program, HelpAndVersionAnswerWithoutADisplay) {
    struct Case {
        std::vector<std::string> args;
        std::string out;  // its start for --help, all of it for --version
    };
    const Case cases[] = {
        {{"--help"}, kUsageStart},
        {{"-h"}, kUsageStart},
        {{"--help", "--version"}, kUsageStart},  // the first option answers
        {{"--version"}, kVersionLine},
        {{"MISSING.LZH", "--version"}, kVersionLine},  // options anywhere before "--"
    };
    const std::vector<std::string> env = EnvironmentWithoutDisplay({});
    for (const Case& c : cases) {
        const std::string what = testing::PrintToString(c.args);
        const Finished run = RunProgram(c.args, env);
        EXPECT_EQ(run.status, 0) << what << ": " << run.err;
        if (c.out == kVersionLine) {
            EXPECT_EQ(run.out, c.out) << what;
        } else {
            EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << what;
            for (const char* option : {"--help", "--version", "--"})
                EXPECT_NE(run.out.find(std::string(" ") + option + " "), std::string::npos)
                    << what << " lists " << option;
        }
        EXPECT_EQ(run.err, "") << what;
    }
}

// An unknown option is told on the error output with a hint to --help, and
// the program ends with status 2 before opening any window, with a display
// or without one. The window system's own options (-platform, -style, ...)
// are not mistaken for unknown ones.
TEST(Program, AnUnknownOptionIsReportedWithStatusTwo) {
    const std::vector<std::vector<std::string>> environments = {
        EnvironmentWithoutDisplay({}),
        EnvironmentWithoutDisplay({"QT_QPA_PLATFORM=offscreen"}),
    };
    for (const std::vector<std::string>& env : environments) {
        for (const char* option : {"--bogus", "-x", "-x.lzh"}) {
            const std::string what = std::string(option) + " with " + testing::PrintToString(env);
            const Finished run = RunProgram({"-platform", "offscreen", "A.LZH", option}, env);
            EXPECT_EQ(run.status, 2) << what << ": " << run.err;
            EXPECT_EQ(run.out, "") << what;
            const std::string told = kProgram + ": unknown option " + option + "\nTry '" +
                                     kProgram + " --help' for more information.\n";
            EXPECT_EQ(run.err, told) << what;
        }
    }
}

}  // namespace
