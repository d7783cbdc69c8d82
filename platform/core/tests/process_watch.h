#pragma once
// Test helpers that watch other processes through /proc: whether one still
// runs, waiting for it to end, and the process id a test program wrote.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

// A line of /proc/<pid>/status ("State:", "SigIgn:", ...) without its key.
inline std::string status_field(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) {
            std::istringstream rest(line.substr(key.size()));
            std::string value;
            rest >> value;
            return value;
        }
    return {};
}

// Running, as opposed to gone or ended and waiting to be reaped (a zombie).
inline bool running(pid_t pid) {
    const std::string state = status_field(pid, "State:");
    return !state.empty() && state != "Z";
}

inline bool ends_within(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (running(pid)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The process id a program wrote into `path`, once it is there; 0 when it
// does not come within ten seconds.
inline pid_t pid_in_file(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(path);
        pid_t pid = 0;
        if (in >> pid && pid > 0) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
}

// Ends a process that a failed test left running.
inline void end_if_running(pid_t pid) {
    if (pid > 0 && running(pid)) kill(pid, SIGKILL);
}
