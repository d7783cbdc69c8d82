// Child processes: started with fork and exec (no shell), tied to the thread
// that starts them, and waited for through a process file descriptor so
// that a timed wait returns as soon as the child ends.
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace platform {
namespace {

int open_pidfd(int pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    return -1;
#endif
}

// Everything the child needs, made before the fork: in a process that may
// run other threads the child makes nothing but system calls until exec.
struct ChildPlan {
    std::vector<char*> argv;
    const char* working_dir;  // null: the caller's current directory
    int output_fd;            // -1: /dev/null
    int report_fd;            // write end of the pipe that carries a failure's errno
    pid_t parent;
};

// A file descriptor above the standard ones, so that redirecting standard
// output never replaces it (a caller may run with 0, 1 or 2 closed).
int above_standard_fds(int fd) {
    if (fd < 0 || fd > 2) return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    close(fd);
    return moved;
}

// The pipe over which a child reports a failure before exec; both ends
// close on exec, so a started program leaves it empty.
bool make_report_pipe(int (&ends)[2]) {
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    ends[0] = above_standard_fds(ends[0]);
    ends[1] = above_standard_fds(ends[1]);
    if (ends[0] >= 0 && ends[1] >= 0) return true;
    if (ends[0] >= 0) close(ends[0]);
    if (ends[1] >= 0) close(ends[1]);
    return false;
}

[[noreturn]] void report_and_exit(int report_fd) {
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(report_fd, &error, sizeof error);
    _exit(127);
}

bool redirect(int from, int to) {
    if (from == to) return fcntl(to, F_SETFD, 0) == 0;  // keep it open across exec
    return dup2(from, to) == to;
}

bool redirect_to_null(int to, int flags) {
    const int null = open("/dev/null", flags | O_CLOEXEC);
    return null >= 0 && redirect(null, to);
}

// The program starts with default signal dispositions and nothing blocked,
// as from a shell, whatever handlers and masks its caller has.
void reset_signals() {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    for (int signal_number = 1; signal_number < NSIG; ++signal_number)
        sigaction(signal_number, &plain, nullptr);  // SIGKILL and SIGSTOP refuse: harmless
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void run_child(const ChildPlan& plan) {
    // The child is killed when the thread that started it ends, normally or
    // not; a parent that is gone already has missed the chance to tell it.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) report_and_exit(plan.report_fd);
    if (getppid() != plan.parent) _exit(127);
    // Its own process group, so that ending it ends whatever it started.
    if (setpgid(0, 0) != 0) report_and_exit(plan.report_fd);
    const bool output_ready = plan.output_fd >= 0
                                  ? redirect(plan.output_fd, 1) && redirect(plan.output_fd, 2)
                                  : redirect_to_null(1, O_WRONLY) && redirect_to_null(2, O_WRONLY);
    if (!output_ready || !redirect_to_null(0, O_RDONLY)) report_and_exit(plan.report_fd);
    if (plan.working_dir && chdir(plan.working_dir) != 0) report_and_exit(plan.report_fd);
    reset_signals();
    execve(plan.argv[0], plan.argv.data(), environ);
    report_and_exit(plan.report_fd);
}

// The errno a child reported before exec, 0 when the program started.
int read_child_report(int report_fd) {
    int error = 0;
    ssize_t n;
    while ((n = read(report_fd, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

void reap_now(pid_t pid, int& status) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Forks with every signal blocked, so that no handler of the caller runs in
// the child before the child has reset them.
pid_t fork_child(const ChildPlan& plan) {
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    const pid_t pid = fork();
    if (pid == 0) run_child(plan);
    const int fork_error = errno;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = fork_error;
    return pid;
}

}  // namespace

std::unique_ptr<Process> Process::start(const std::vector<std::string>& argv,
                                        const std::string& working_dir, int output_fd, int& error) {
    error = 0;
    if (argv.empty()) {
        error = EINVAL;
        return nullptr;
    }
    int report[2];
    if (!make_report_pipe(report)) {
        error = errno;
        return nullptr;
    }
    ChildPlan plan{
        {}, working_dir.empty() ? nullptr : working_dir.c_str(), output_fd, report[1], getpid()};
    for (const std::string& a : argv) plan.argv.push_back(const_cast<char*>(a.c_str()));
    plan.argv.push_back(nullptr);

    const pid_t pid = fork_child(plan);
    const int fork_error = errno;
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        error = fork_error;
        return nullptr;
    }
    // Also from here, so that the group exists before a stop can reach it
    // (after exec the child refuses it, and has done it itself).
    setpgid(pid, pid);
    error = read_child_report(report[0]);
    close(report[0]);
    if (error != 0) {
        int status = 0;
        reap_now(pid, status);
        return nullptr;
    }
    return std::unique_ptr<Process>(new Process(pid, open_pidfd(pid)));
}

Process::~Process() {
    if (!exit_code_) {
        // Never leave a zombie: an unwaited child is ended and reaped.
        kill_group();
        int status = 0;
        reap_now(pid_, status);
    }
    if (pidfd_ >= 0) close(pidfd_);
}

void Process::kill_group() {
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);  // should its group not have been made
}

void Process::reap(int status) {
    if (forced_code_)
        exit_code_ = forced_code_;
    else if (WIFEXITED(status))
        exit_code_ = static_cast<unsigned>(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        exit_code_ = 128u + static_cast<unsigned>(WTERMSIG(status));
    else
        exit_code_ = 255;
}

bool Process::wait(int timeout_ms) {
    if (exit_code_) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            reap(status);
            return true;
        }
        if (r < 0 && errno != EINTR) {
            exit_code_ = 255;
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        if (pidfd_ >= 0) {
            struct pollfd pfd {
                pidfd_, POLLIN, 0
            };
            poll(&pfd, 1, static_cast<int>(left.count()));
        } else {
            std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(2)));
        }
    }
}

void Process::terminate(unsigned exit_code) {
    if (exit_code_) return;
    forced_code_ = exit_code;
    kill_group();
    int status = 0;
    reap_now(pid_, status);
    reap(status);
}

std::optional<unsigned> Process::exit_code() const { return exit_code_; }

int system_error_number(int errno_value) {
    switch (errno_value) {
        case 0: return 0;
        case ENOENT: return 2;
        case ENOTDIR: return 3;
        case EACCES:
        case EPERM: return 5;
        case EBADF: return 6;
        case ENOMEM: return 14;
        case ENOEXEC: return 193;  // not a valid program
        default: return 31;        // a device attached to the system is not functioning
    }
}

}  // namespace platform
