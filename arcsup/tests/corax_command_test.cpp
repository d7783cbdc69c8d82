// The corax command on ARC archives: several member names in one command,
// names that select nothing, "--" before names that look like options, and
// member names holding control characters, on a terminal and on disk.
#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "module_fixture.h"

// posix_spawn is handed this environment, so corax sees CORAX_MODULE_PATH as the fixture's
// ScopedEnv set it.
extern char** environ;

namespace arcsup::test {
namespace {

using arc::test::bytes_of;

// exit_code stays -1 when the command could not be started, did not end through exit, or no
// terminal could be opened.
struct CommandRun {
    int exit_code = -1;
    std::string output;  // standard output (with the errors where both share a terminal)
    std::string errors;
};

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads until read returns 0 or an error. On a terminal's controlling side, the EIO that follows
// the last byte ends the loop.
std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
}

// Starts `argv` with standard output to `out` and standard error to `err`
// and returns its exit code once it has ended.
int run_to(const std::vector<std::string>& argv, int out, int err) {
    // The pointers point into the caller's strings, and the list ends with the null entry that
    // posix_spawn needs.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input comes from /dev/null, so a command that reads input gets end of file instead
    // of waiting.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    // When out and err are the same descriptor, as on the terminal, output and errors arrive
    // interleaved in one stream.
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno, so any nonzero value counts as
    // failure.
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    // A command ended by a signal gives -1 here, not 128 + the signal as BackgroundProgram::wait
    // does.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class CoraxCommand : public ModuleTest {
protected:
    // corax with `args`, its output and errors going to files.
    CommandRun corax(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {CORAX_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::string out = path("stdout.txt"), err = path("stderr.txt");
        // Both files are truncated so that nothing from an earlier run is read back.
        const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        CommandRun run;
        // run_to returns only after the command has ended, so both files are complete before they
        // are read.
        run.exit_code = run_to(argv, out_fd, err_fd);
        close(out_fd);
        close(err_fd);
        run.output = file_text(out);
        run.errors = file_text(err);
        // The capture files are removed so they never show up in a test's files_in listing.
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        return run;
    }

    // corax with `args`, its output and errors going to a terminal.
    CommandRun corax_on_terminal(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {CORAX_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        int terminal = -1, device = -1;
        CommandRun run;
        // If no terminal can be opened, the run comes back with exit code -1 and empty output.
        if (openpty(&terminal, &device, nullptr, nullptr, nullptr) != 0) return run;
        // Both streams go to the terminal side, so corax sees a terminal for output and errors,
        // and the errors land in run.output.
        run.exit_code = run_to(argv, device, device);
        // The parent's copy is closed before reading. While it stayed open, reading would wait for
        // more data instead of ending once the command is gone.
        close(device);
        run.output = read_all(terminal);  // ends with EIO once everything is read
        close(terminal);
        return run;
    }

    std::vector<std::string> members_of(const std::string& archive) {
        std::vector<std::string> names;
        // An archive that cannot be read gives an empty list. Sorting makes the comparison
        // independent of the order in the archive.
        if (auto members = arc::test::read_archive(read_bytes(archive)))
            for (const auto& m : *members) names.push_back(m.name);
        std::sort(names.begin(), names.end());
        return names;
    }

    ScopedEnv modules_{"CORAX_MODULE_PATH", ARCSUP_MODULE_DIR};
};

// Each case rebuilds base.arc and empties out, so deletes and extracts from earlier cases leave no
// trace.
TEST_F(CoraxCommand, EveryNameOfTheCommandLineCountsAndNamesThatSelectNothingFail) {
    const std::vector<ArchiveMember> members = {
        member_of(2, "-X", bytes_of("dash")), member_of(2, "R1.BIN", bytes_of("one")),
        member_of(2, "R2.BIN", bytes_of("two")), member_of(2, "R3.BIN", bytes_of("3"))};
    using Names = std::vector<std::string>;
    struct Case {
        const char* verb;
        Names names;
        int exit_code;
        Names result;  // extract: the files written; delete: the members left; list: the rows
        // Names that must each produce one error line, in command-line order.
        Names reported;
    } cases[] = {
        {"extract", {"R1.BIN", "R2.BIN"}, 0, {"R1.BIN", "R2.BIN"}, {}},
        {"extract", {"R1.BIN", "NOPE.BIN"}, 1, {"R1.BIN"}, {"NOPE.BIN"}},
        {"extract", {"NOPE.BIN", "GONE.TXT"}, 1, {}, {"NOPE.BIN", "GONE.TXT"}},
        {"extract", {"R?.BIN", "-X"}, 0, {"-X", "R1.BIN", "R2.BIN", "R3.BIN"}, {}},
        {"delete", {"R1.BIN", "R2.BIN"}, 0, {"-X", "R3.BIN"}, {}},
        {"delete", {"R3.BIN", "NOPE.BIN"}, 1, {"-X", "R1.BIN", "R2.BIN"}, {"NOPE.BIN"}},
        {"delete", {"-X"}, 0, {"R1.BIN", "R2.BIN", "R3.BIN"}, {}},
        {"delete", {"NOPE.BIN"}, 1, {"-X", "R1.BIN", "R2.BIN", "R3.BIN"}, {"NOPE.BIN"}},
        {"list", {"R2.BIN", "NOPE.BIN", "R1.BIN"}, 1, {"R1.BIN", "R2.BIN"}, {"NOPE.BIN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.verb) + " " + ::testing::PrintToString(c.names));
        const std::string a = archive("base.arc", members);
        std::filesystem::remove_all(path("out"));
        std::filesystem::create_directories(path("out"));
        // "--" ends the options, so "-X" after it is a member name. "R?.BIN" matches R1.BIN,
        // R2.BIN and R3.BIN.
        std::vector<std::string> args = {c.verb, a, "-C", path("out"), "--format=tsv", "--"};
        args.insert(args.end(), c.names.begin(), c.names.end());
        const CommandRun run = corax(args);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.errors;

        Names result;
        if (std::string(c.verb) == "extract") {
            result = files_in("out");
            for (const ArchiveMember& m : members) {
                // Only files that were written are compared with their member's data. Files that
                // are missing or extra show up in the comparison with c.result.
                if (std::find(result.begin(), result.end(), m.name) != result.end()) {
                    EXPECT_EQ(read_bytes(path("out/" + m.name)), m.data) << m.name;
                }
            }
        } else if (std::string(c.verb) == "delete") {
            result = members_of(a);
        } else {
            // The first tsv column is the name. The list is sorted because rows follow the
            // archive's order, not the order of the names ("R2.BIN" before "R1.BIN" in the case).
            for (const auto& row : listing_rows(run.output.c_str())) result.push_back(row.at(0));
            std::sort(result.begin(), result.end());
        }
        EXPECT_EQ(result, c.result);

        std::ostringstream expected_errors;
        for (const std::string& name : c.reported)
            expected_errors << "corax: " << name << ": not found in " << a << "\n";
        EXPECT_EQ(run.errors, expected_errors.str());
    }
}

TEST_F(CoraxCommand, WithoutTheEndOfOptionsADashNameIsAnOption) {
    const std::string a = archive("base.arc", {member_of(2, "-X", bytes_of("dash"))});
    // Without "--", "-X" is parsed as an option: corax exits with 2 and the member stays in the
    // archive.
    const CommandRun run = corax({"delete", a, "-X"});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(members_of(a), std::vector<std::string>{"-X"});
}

// Members whose names hold control characters, each with data of its own.
std::vector<ArchiveMember> members_with_control_characters() {
    // Each name holds one control character: escape, line feed, carriage return, delete or tab.
    return {member_of(2, "E\x1b[1mX.TX", bytes_of("escape")),
            member_of(2, "L\nF.TX", bytes_of("line feed")),
            member_of(2, "C\rR.TX", bytes_of("carriage return")),
            member_of(2, "D\x7f.TX", bytes_of("delete")), member_of(2, "T\tB.TX", bytes_of("tab"))};
}

TEST_F(CoraxCommand, ExtractedFileNamesHoldNoControlCharacters) {
    const std::string a = archive("ctl.arc", members_with_control_characters());
    std::filesystem::create_directories(path("out"));
    const CommandRun run = corax({"extract", a, "-C", path("out")});
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    struct Expected {
        const char* file;
        const char* data;
    } expected[] = {{"C_R.TX", "carriage return"},
                    {"D_.TX", "delete"},
                    {"E_[1mX.TX", "escape"},
                    {"L_F.TX", "line feed"},
                    {"T_B.TX", "tab"}};
    std::vector<std::string> files;
    for (const Expected& e : expected) {
        files.push_back(e.file);
        EXPECT_EQ(read_bytes(path("out/") + e.file), bytes_of(e.data)) << e.file;
    }
    EXPECT_EQ(files_in("out"), files);
}

TEST_F(CoraxCommand, ControlCharactersReachATerminalOnlyEscaped) {
    const std::string a = archive("ctl.arc", {member_of(2, "E\x1b[1mX.TX", bytes_of("escape")),
                                              member_of(2, "D\x7f.TX", bytes_of("delete"))});
    struct Case {
        std::vector<std::string> args;
        const char* shown;  // on the terminal
        const char* piped;  // in a file; nullptr: the same case is not run piped
        int exit_code;
    } cases[] = {
        {{"list", a}, "E\\033[1mX.TX", "E\x1b[1mX.TX", 0},
        {{"list", "--format=tsv", a}, "E\\033[1mX.TX\t6\t", "E\x1b[1mX.TX\t6\t", 0},
        {{"list", "--format=tsv", a}, "D\\177.TX\t6\t", "D\x7f.TX\t6\t", 0},
        {{"extract", a, "-C", path("out"), "N\x1b]0;x\a"}, "N\\033]0;x\\a: not found", nullptr, 1},
    };
    std::filesystem::create_directories(path("out"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const CommandRun shown = corax_on_terminal(c.args);
        EXPECT_EQ(shown.exit_code, c.exit_code);
        EXPECT_NE(shown.output.find(c.shown), std::string::npos) << shown.output;
        // No raw escape, delete or bell byte may reach the terminal, not even in the error lines
        // that share it.
        EXPECT_EQ(shown.output.find_first_of("\x1b\x7f\a"), std::string::npos) << shown.output;
        // The extract case with an unfound name runs only on the terminal.
        if (!c.piped) continue;
        const CommandRun piped = corax(c.args);
        EXPECT_EQ(piped.exit_code, c.exit_code);
        EXPECT_NE(piped.output.find(c.piped), std::string::npos) << piped.output;
    }
}

}  // namespace
}  // namespace arcsup::test
