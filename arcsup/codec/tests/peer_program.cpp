/*
 * Lets tests run installed programs and trade files with them. find_program looks an executable up
 * in PATH. run_program starts it with posix_spawn in a given directory, with standard input from
 * /dev/null, standard error discarded and standard output read through a pipe until end of file,
 * then waits for the exit status. ScratchDirectory makes a private temporary directory and removes
 * it, with its contents, when destroyed. write_file and read_file move whole files as raw bytes.
 */
#include "peer_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace arc::test {

// Empty PATH fields are skipped, and an unset PATH falls back to "/usr/bin:/bin". With PATH
// "/opt/x::/usr/bin" and the program only in /usr/bin, the empty field is passed over and
// "/usr/bin/<name>" is returned.
std::filesystem::path find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

RunResult run_program(const std::vector<std::string>& argv,
                      const std::filesystem::path& directory) {
    RunResult result;
    int pipe_fds[2];
    // Without a pipe nothing is started: exit_code stays -1 and output stays empty.
    if (pipe(pipe_fds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // These actions run in the child in order, so descriptor 1 becomes the pipe's write end before
    // both original pipe descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must already be a path, such as find_program's
    // result.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or read would never see end of file and the loop below
    // would block.
    close(pipe_fds[1]);
    if (spawned == 0) {
        std::uint8_t buffer[65536];
        for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
            result.output.insert(result.output.end(), buffer, buffer + n);
    }
    close(pipe_fds[0]);
    // A failed spawn leaves no child to wait for.
    if (spawned != 0) return result;
    int status = 0;
    // exit_code is set only on a normal exit; a child ended by a signal leaves -1.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exit_code = WEXITSTATUS(status);
    return result;
}

ScratchDirectory::ScratchDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "arc_codec_test.XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place. On failure path_ stays empty, and the destructor then
    // removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void write_file(const std::filesystem::path& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
}

Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace arc::test
