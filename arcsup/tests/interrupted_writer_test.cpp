// A writer that dies (kill -9 at any moment of an add or delete) or meets a
// file-size limit leaves the old archive or the complete new one, and no
// other file beside it. Under the limit the corax command fails with exit
// code 1 instead of dying of the signal.
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "background_program.h"
#include "module_fixture.h"
#include "peer_program.h"

namespace arcsup::test {
namespace {

using arc::test::bytes_of;
using arc::test::find_program;
using arc::test::random_data;
using arc::test::run_program;
using arc::test::text_data;

// Fixture for tests that run the corax command against arc/x.arc. Sources are kept in src, so arc
// should hold nothing but the archive. Any extra file a writer leaves there then shows up in
// files_in("arc").
class InterruptedWriter : public ModuleTest {
protected:
    // Sets CORAX_MODULE_PATH to ARCSUP_MODULE_DIR while the fixture lives, so every corax process
    // started by these tests looks for modules there.
    ScopedEnv modules_{"CORAX_MODULE_PATH", ARCSUP_MODULE_DIR};

    void SetUp() override {
        ModuleTest::SetUp();
        std::filesystem::create_directories(path("arc"));
        std::filesystem::create_directories(path("src"));
    }
    std::string archive_path() { return path("arc/x.arc"); }
    // The archive passes nomarch's test where nomarch is installed.
    void expect_sound_archive(const std::string& context) {
        // When nomarch is not found the check is skipped, so the test still runs where that tool
        // is absent.
        if (find_program("nomarch").empty()) return;
        const auto run =
            run_program({find_program("nomarch").string(), "-t", archive_path()}, path("arc"));
        EXPECT_EQ(run.exit_code, 0) << context;
    }
};

struct Operation {
    const char* name;
    std::vector<std::string> arguments;  // after "corax <verb> <archive>"
};

// Builds the argument vector in this order: CORAX_PROGRAM, verb, archive, then the operation's
// arguments. For example, delete with {"BIG.BIN"} gives {CORAX_PROGRAM, "delete", <archive>,
// "BIG.BIN"}.
std::vector<std::string> corax_command(const std::string& verb, const std::string& archive,
                                       const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {CORAX_PROGRAM, verb, archive};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

TEST_F(InterruptedWriter, KilledAtAnyMomentLeavesTheOldOrTheNewArchive) {
    // Six text sources, each made by text_data with a different argument, so the add operation has
    // several members to write.
    for (int i = 1; i <= 6; ++i)
        write_bytes(path("src/F" + std::to_string(i) + ".TXT"), text_data(60000 + i));
    const Operation operations[] = {
        {"add", {"F1.TXT", "F2.TXT", "F3.TXT", "F4.TXT", "F5.TXT", "F6.TXT", "-C", path("src")}},
        {"delete", {"BIG.BIN"}},
    };
    // A fixed seed makes the sequence of kill moments, and so any failing round, repeat from run
    // to run.
    std::mt19937 random(20240611);
    for (const Operation& operation : operations) {
        // The old archive is rebuilt for each operation, because the timing run below replaces it
        // with the changed one. Its large random member makes writing take a measurable time.
        const Bytes old = [&] {
            archive("arc/x.arc", {member_of(2, "BIG.BIN", random_data(1000000)),
                                  member_of(2, "KEEP.TXT", bytes_of("keep"))});
            return read_bytes(archive_path());
        }();
        // The complete new archive, and how long making it takes.
        const auto started = std::chrono::steady_clock::now();
        // An uninterrupted run yields two things: the exact bytes of the complete new archive, and
        // the duration over which kill moments are spread.
        BackgroundProgram whole(corax_command(operation.name, archive_path(), operation.arguments),
                                path(""));
        ASSERT_EQ(whole.wait(), 0) << operation.name;
        const auto took = std::chrono::steady_clock::now() - started;
        const Bytes changed = read_bytes(archive_path());
        // If the operation left the archive unchanged, old and new could not be told apart and the
        // round checks would prove nothing.
        ASSERT_NE(changed, old) << operation.name;

        // Kill moments run from zero to 6/5 of the measured duration, so some rounds kill a writer
        // that has already finished. For example, a 50000 µs run gives moments from 0 to 60000 µs.
        std::uniform_int_distribution<long> moment(
            0, std::chrono::duration_cast<std::chrono::microseconds>(took).count() * 6 / 5);
        for (int round = 0; round < 25; ++round) {
            // Each round starts again from the old archive, not from whatever the previous round
            // left.
            write_bytes(archive_path(), old);
            BackgroundProgram writer(
                corax_command(operation.name, archive_path(), operation.arguments), path(""));
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
            writer.kill_hard();
            writer.wait();
            const std::string context = std::string(operation.name) + " " + std::to_string(round);
            // A temporary file the killed writer did not remove would appear here as a second
            // name.
            EXPECT_EQ(files_in("arc"), std::vector<std::string>{"x.arc"}) << context;
            const Bytes now = read_bytes(archive_path());
            // Only the two complete states pass. A truncated or half-written archive fails here.
            EXPECT_TRUE(now == old || now == changed) << context;
            expect_sound_archive(context);
        }
    }
}

TEST_F(InterruptedWriter, AFileSizeLimitIsAnOrdinaryWriteError) {
    // BIG.BIN is three times this limit, so adding it must cross the limit the writer runs under.
    constexpr long limit = 64 * 1024;
    write_bytes(path("src/SMALL.TXT"), bytes_of("small"));
    write_bytes(path("src/BIG.BIN"), random_data(3 * limit));
    struct Case {
        const char* verb;
        const char* file;           // the file added, or the member deleted
        // When true, DATA.BIN gets 2 * limit random bytes, so even after deleting SMALL.TXT the
        // rewritten archive exceeds the limit.
        bool old_archive_is_large;  // an old archive already past the limit
        bool old_archive_exists;
    } cases[] = {
        {"add", "BIG.BIN", false, true},
        {"add", "BIG.BIN", false, false},  // the archive is new
        {"delete", "SMALL.TXT", true, true},
    };
    for (const Case& c : cases) {
        // Removes the previous case's archive so the new-archive case really starts without one.
        std::filesystem::remove(archive_path());
        Bytes old;
        if (c.old_archive_exists) {
            archive(
                "arc/x.arc",
                {member_of(2, "SMALL.TXT", bytes_of("small")),
                 member_of(2, "DATA.BIN", random_data(c.old_archive_is_large ? 2 * limit : 100))});
            old = read_bytes(archive_path());
        }
        // The limit is passed as BackgroundProgram's third argument; the timed test above passes
        // none.
        BackgroundProgram writer(corax_command(c.verb, archive_path(), {c.file, "-C", path("src")}),
                                 path(""), limit);
        // Expects exit code 1 rather than death by signal, so meeting the limit must surface as an
        // ordinary write failure.
        EXPECT_EQ(writer.wait(), 1) << c.verb << " " << c.file;
        // With no old archive, a failed add must leave arc empty rather than holding a partial new
        // archive.
        EXPECT_EQ(files_in("arc"), c.old_archive_exists ? std::vector<std::string>{"x.arc"}
                                                        : std::vector<std::string>{})
            << c.verb;
        if (c.old_archive_exists) {
            EXPECT_EQ(read_bytes(archive_path()), old) << c.verb;
        }
    }
}

}  // namespace
}  // namespace arcsup::test
