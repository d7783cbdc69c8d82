#pragma once
// Child processes started with an argument vector, never through a shell.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/api.h"

namespace platform {

// A started program never outlives its caller. It runs in a process group
// of its own, which terminate() and the destructor end as a whole (the
// program and whatever it started), and it is killed when the thread that
// started it ends, also when the caller is killed (kill -9 included). So the
// thread that starts a process must own it until it has ended: the
// synchronous waits of the packer runner and of the program launcher do.
class PLATFORM_API Process {
public:
    // Starts argv[0] (a path) with the arguments, in `working_dir` (empty:
    // the current directory), standard input from /dev/null and standard
    // output and error to `output_fd` (-1: /dev/null), with default signal
    // dispositions and no signal blocked. On failure returns nullptr and
    // sets `error` to the errno of the failure.
    static std::unique_ptr<Process> start(const std::vector<std::string>& argv,
                                          const std::string& working_dir, int output_fd,
                                          int& error);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Waits at most `timeout_ms` for the process to end; returns as soon as
    // it ends. True when it has ended.
    bool wait(int timeout_ms);
    // Ends the process and its group forcibly; its exit code becomes
    // `exit_code`.
    void terminate(unsigned exit_code);
    // The exit code once the process has ended (128 + n for a signal n).
    std::optional<unsigned> exit_code() const;
    int pid() const { return pid_; }

private:
    explicit Process(int pid, int pidfd) : pid_(pid), pidfd_(pidfd) {}
    void reap(int status);
    void kill_group();

    int pid_;
    int pidfd_;
    std::optional<unsigned> exit_code_;
    std::optional<unsigned> forced_code_;
};

// Win32-style error number for an errno (2 file not found, 5 access denied,
// 8 / 14 out of memory, ...), as messages about failed starts show it.
PLATFORM_API int system_error_number(int errno_value);

}  // namespace platform
