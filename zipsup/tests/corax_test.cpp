// The modules as corax32 loads them (CxList, CxExtract, CxAppend, CxDelete,
// detection by content) and the corax program on ZIP archives.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "corax_fixture.h"

// Passed to posix_spawn so the child program runs with the same environment variables as the test
// process.
extern char** environ;

namespace zipsup::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class ThroughCorax : public CoraxTest {
protected:
    ThroughCorax() : CoraxTest(ZIPSUP_MODULE_DIR) {}
};

TEST_F(ThroughCorax, AllFourOperations) { check_all_four_operations("made.zip"); }

TEST_F(ThroughCorax, DetectedByContentAndFailuresPassedOn) {
    const std::string a = archive("noext.bin", {{"t.txt", std::string(20000, 't')}});
    ArchiveRequest l = request(a);
    ASSERT_EQ(CxList(&l), 0);
    EXPECT_EQ(listing_rows(listing.data()).size(), 1u);

    std::string damaged = read_text(a);
    // Dropping the last 30 bytes removes the 22-byte end-of-central-directory record and part of
    // the central directory before it.
    damaged.resize(damaged.size() - 30);
    write_text(path("cut.zip"), damaged);
    ArchiveRequest c = request(path("cut.zip"));
    // Names the archive kind directly, so this request does not depend on detecting the cut file
    // by its content.
    c.nArchiveType = CXT_ZIP;
    EXPECT_EQ(CxList(&c), CX_BROKEN_ARCHIVE);
    EXPECT_EQ(listing[0], '\0');
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "ZIP");
}

// Runs the corax program with `args`; its exit code and standard output.
std::pair<int, std::string> run_corax(const std::vector<std::string>& args,
                                      const std::string& output_file) {
    // argv[0] is the program path itself. posix_spawn, unlike posix_spawnp, does not search PATH,
    // so CORAX_PROGRAM has to be a usable path.
    std::vector<std::string> argv = {CORAX_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (const std::string& s : argv) raw.push_back(const_cast<char*>(s.c_str()));
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is /dev/null, so the program cannot wait on input. Standard error is
    // discarded, and standard output goes to output_file, which is truncated on each run.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // A failed spawn, a failed wait or a death by signal all give -1 with empty output, so any of
    // them fails a test that expects exit code 0.
    if (failed || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return {-1, ""};
    return {WEXITSTATUS(status), read_text(output_file)};
}

TEST_F(ThroughCorax, CoraxProgramRoundTrip) {
    REQUIRE_ZIP_PEERS();
    write_text(path("src/a.txt"), std::string(3000, 'a'));
    write_text(path("src/sub/b c.txt"), "bc");
    const std::string a = path("cli.zip");
    const std::string out = path("stdout.txt");
    EXPECT_EQ(
        run_corax({"add", a, "a.txt", "sub/b c.txt", "--paths", "-C", path("src")}, out).first, 0);
    // unzip -t tests every member's data, so the archive has to be readable by another tool and
    // not only by corax.
    EXPECT_EQ(run_program({"unzip", "-t", "-q", a}), 0);
    const auto [listed, rows] = run_corax({"list", a, "--format=tsv"}, out);
    EXPECT_EQ(listed, 0);
    const auto fields = listing_rows(rows.c_str());
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1][0], "sub/b c.txt");
    fs::create_directories(path("out"));
    EXPECT_EQ(run_corax({"extract", a, "--paths", "-C", path("out")}, out).first, 0);
    // In tree(), folders appear with a trailing slash and are sorted among the files.
    EXPECT_EQ(tree("out"), (Names{"a.txt", "sub/", "sub/b c.txt"}));
    EXPECT_EQ(run_corax({"delete", a, "a.txt"}, out).first, 0);
    EXPECT_EQ(member_names(a), Names{"sub/b c.txt"});
    EXPECT_EQ(run_program({"unzip", "-t", "-q", a}), 0);
}

// Archives as zip makes them (deflated and stored members, folders, names
// with blanks and in UTF-8) extract through corax to the same files, byte
// for byte, as unzip gives.
TEST_F(ThroughCorax, ArchivesMadeByZipExtractAsUnzipExtractsThem) {
    REQUIRE_ZIP_PEERS();
    std::string binary;
    // Each byte is (i * 7919) >> 3 cut to 8 bits. For example, i = 1 gives 989, which is stored as
    // 221, so the file is not one repeated byte.
    for (unsigned i = 0; i < 300000; ++i) binary += static_cast<char>((i * 7919u) >> 3);
    write_text(path("src/text.txt"), std::string(40000, 'x') + "end\n");
    write_text(path("src/folder/binary.bin"), binary);
    write_text(path("src/folder/deeper/with blank.txt"), "blank\n");
    write_text(path("src/gr\xc3\xbc\xc3\x9f"
                    "e.txt"),
               "utf-8 name\n");
    write_text(path("src/empty.txt"), "");
    fs::create_directories(path("src/empty folder"));
    // The first run adds everything with zip's default compression. The second run replaces
    // folder/binary.bin with a stored (-0) copy, so the archive holds members of both methods.
    ASSERT_EQ(run_program({"zip", "-q", "-r", "../made.zip", "."}, path("src")), 0);
    ASSERT_EQ(run_program({"zip", "-q", "-0", "../made.zip", "folder/binary.bin"}, path("src")), 0);

    const std::string out = path("stdout.txt");
    fs::create_directories(path("ours"));
    EXPECT_EQ(run_corax({"extract", path("made.zip"), "--paths", "-C", path("ours")}, out).first,
              0);
    ASSERT_EQ(run_program({"unzip", "-q", path("made.zip"), "-d", path("theirs")}), 0);
    const Names theirs = tree("theirs");
    ASSERT_EQ(tree("ours"), theirs);
    for (const std::string& name : theirs) {
        // Folder entries are already compared through the trees, so only files are compared byte
        // for byte.
        if (name.back() == '/') continue;
        EXPECT_EQ(read_text(path("ours/") + name), read_text(path("theirs/") + name)) << name;
    }
    // Also compared with the source data, so the test fails if both tools produce the same wrong
    // bytes.
    EXPECT_EQ(read_text(path("ours/folder/binary.bin")), binary);
}

}  // namespace
}  // namespace zipsup::test
