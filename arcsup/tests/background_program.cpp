/*
 * Starts a program in a forked child with standard input, output and error on /dev/null, an
 * optional file-size limit and a working directory, and lets the parent kill it or collect how it
 * ended. The constructor forks, and the child never returns from exec_child. wait reaps the child
 * once and caches the raw status in status_, so later wait calls and the destructor reuse it
 * rather than calling waitpid again. kill_hard and the destructor act only while pid_ is positive
 * and no status is cached.
 */
#include "background_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace arcsup::test {
namespace {

// Runs in the forked child: only calls that are safe after fork.
[[noreturn]] void exec_child(char* const* argv, const char* directory, long file_size_limit) {
    const int null = open("/dev/null", O_RDWR);
    // One /dev/null descriptor replaces descriptors 0, 1 and 2, so the child cannot read the
    // test's input or write into its output.
    for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
    if (file_size_limit >= 0) {
        // Soft and hard limits are both set, so the program cannot raise its own limit again.
        const rlimit limit{static_cast<rlim_t>(file_size_limit),
                           static_cast<rlim_t>(file_size_limit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // execv runs only if chdir succeeded. If either fails, the child exits with 127 through _exit,
    // which skips the exit handlers and stream buffers copied from the parent.
    if (chdir(directory) == 0) execv(argv[0], argv);
    _exit(127);
}

}  // namespace

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& argv,
                                     const std::string& directory, long file_size_limit) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // A failed fork leaves pid_ at -1, so wait returns -1 and the destructor does nothing.
    pid_ = fork();
    if (pid_ == 0) exec_child(args.data(), directory.c_str(), file_size_limit);
}

BackgroundProgram::~BackgroundProgram() {
    if (pid_ > 0 && status_ < 0) {
        kill_hard();
        wait();
    }
}

void BackgroundProgram::kill_hard() {
    if (pid_ > 0 && status_ < 0) kill(pid_, SIGKILL);
}

int BackgroundProgram::wait() {
    if (pid_ <= 0) return -1;
    if (status_ < 0) {
        int status = 0;
        pid_t ended;
        do ended = waitpid(pid_, &status, 0);
        while (ended < 0 && errno == EINTR);
        // A failed waitpid leaves status_ negative, so a later wait tries again.
        if (ended != pid_) return -1;
        status_ = status;
    }
    if (WIFEXITED(status_)) return WEXITSTATUS(status_);
    // A program ended by SIGKILL (signal 9) gives 128 + 9 = 137.
    return WIFSIGNALED(status_) ? 128 + WTERMSIG(status_) : -1;
}

}  // namespace arcsup::test
