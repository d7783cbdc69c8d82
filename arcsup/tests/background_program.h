#pragma once
// A program that a test runs in the background: two writers racing, a
// writer killed at a chosen moment, or one under a file-size limit.
#include <sys/types.h>

#include <string>
#include <vector>

namespace arcsup::test {

class BackgroundProgram {
public:
    // Starts `argv` in `directory` with standard input, output and error on
    // /dev/null; `file_size_limit` (bytes, when not negative) is the largest
    // file the program may write.
    BackgroundProgram(const std::vector<std::string>& argv, const std::string& directory,
                      long file_size_limit = -1);
    // Kills a program still running and waits for it.
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    void kill_hard();
    // Waits for the end: the exit code, 128 + the signal number for a program
    // ended by a signal, -1 when it could not be started.
    int wait();

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

}  // namespace arcsup::test
