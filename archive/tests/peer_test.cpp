// End to end through the shared library with the system's real packers:
// Debian's arj serves the ARJ rows and GNU tar the TAR rows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "corax32.h"
#include "listing_rows.h"
#include "platform/path.h"
#include "test_dir.h"

namespace {

// Reads the whole file in binary mode; a file that cannot be opened yields an empty string, so a
// missing output shows up as a content mismatch.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs a command line (test-controlled text only) and returns its output and exit status.
std::pair<std::string, int> run(const std::string& command) {
    std::string out;
    // Standard error is merged into the captured text, so the CORAX error line checked in
    // CoraxCommand is part of the returned output.
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return {"", -1};
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    // pclose gives a wait status: a normal exit is decoded to its exit code, while a process ended
    // by a signal maps to -1, as does a failed popen.
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Each test gets its own TestDir. TMPDIR is pointed at it, and CORAX_MODULE_PATH is pointed at a
// path inside it that these tests never create.
class Peer : public ::testing::Test {
protected:
    void require(const char* program) {
        // Marks the test skipped when search_file cannot find the packer program.
        if (!platform::search_file(program)) GTEST_SKIP() << program << " is not installed";
    }
    // Lists through the library into a zeroed buffer of CX_LISTING_SIZE, so the text is
    // NUL-terminated even when nothing is written. EXPECT is used instead of ASSERT because ASSERT
    // cannot return from a function that returns a value.
    std::string list(const std::string& archive) {
        listing.assign(CX_LISTING_SIZE, '\0');
        ArchiveRequest r{};
        // dwSize tells the library which request layout the caller has; the runner tests show that
        // a smaller size changes what is filled in.
        r.dwSize = sizeof r;
        r.lpstrArchive = archive.c_str();
        r.lpstrListing = listing.data();
        EXPECT_EQ(CxList(&r), 0);
        // Returns the text up to the first NUL of the buffer.
        return listing.data();
    }
    TestDir dir;
    // Members are built in declaration order, so dir exists before these two use dir.path().
    ScopedEnv tmp{"TMPDIR", dir.path()};
    ScopedEnv modules{"CORAX_MODULE_PATH", dir.path() + "nomodules"};
    std::vector<char> listing;
};

}  // namespace

TEST_F(Peer, ArjListExtractAppendDelete) {
    require("arj");
    dir.file("src/one.txt", "first file\n");
    dir.file("src/two.txt", std::string(5000, 'z'));
    dir.file("src/three.txt", "third\n");
    const std::string archive = dir.path() + "test.arj";
    // Packing from inside src with the system arj stores the bare names one.txt and two.txt.
    ASSERT_EQ(
        run("cd '" + dir.path() + "src' && arj a -y '" + archive + "' one.txt two.txt").second, 0);

    // Each listing row has six TAB-separated fields: name, original size, compressed size, ratio,
    // date and time.
    auto rows = listing_rows(list(archive).c_str());
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 6u);
    EXPECT_EQ(rows[0][0], "one.txt");
    // "first file\n" is 10 characters plus the newline, giving 11.
    EXPECT_EQ(rows[0][1], "11");
    EXPECT_EQ(rows[1][0], "two.txt");
    EXPECT_EQ(rows[1][1], "5000");

    const std::string out = dir.path() + "out";
    std::filesystem::create_directory(out);
    EXPECT_EQ(
        CxExtractDirect(nullptr, archive.c_str(), out.c_str(), "two.txt", ARF_NOPATHS, nullptr), 0);
    EXPECT_EQ(read_file(out + "/two.txt"), std::string(5000, 'z'));
    // Only the named member is extracted; ARF_NOPATHS puts it directly in out.
    EXPECT_FALSE(std::filesystem::exists(out + "/one.txt"));

    const std::string src = dir.path() + "src";
    EXPECT_EQ(
        CxAppendDirect(nullptr, archive.c_str(), src.c_str(), "three.txt", ARF_NOPATHS, nullptr),
        0);
    EXPECT_EQ(CxDeleteDirect(nullptr, archive.c_str(), "one.txt", ARF_NOPATHS, nullptr), 0);
    // The archive changed by the library is checked with arj's own listing and test command, so it
    // must still be valid for arj.
    auto [arj_listing, status] = run("arj l -y '" + archive + "'");
    EXPECT_EQ(status, 0);
    EXPECT_NE(arj_listing.find("three.txt"), std::string::npos);
    EXPECT_NE(arj_listing.find("two.txt"), std::string::npos);
    EXPECT_EQ(arj_listing.find("one.txt"), std::string::npos);
    EXPECT_EQ(run("arj t -y '" + archive + "'").second, 0);

    EXPECT_NE(std::string(CxGetExtensionString(0)).find("*.ARJ"), std::string::npos);
    EXPECT_NE(std::string(CxGetExtensionString(1)).find("*.ARJ"), std::string::npos);
}

TEST_F(Peer, TarListExtractAndAppendKeepTheArchive) {
    require("tar");
    dir.file("src/a.txt", "alpha\n");
    dir.file("src/b.txt", "beta beta\n");
    const std::string archive = dir.path() + "test.tar";
    const std::string src = dir.path() + "src";
    // test.tar does not exist yet, so the first append has to create it and the second one adds to
    // it.
    EXPECT_EQ(CxAppendDirect(nullptr, archive.c_str(), src.c_str(), "a.txt", 0, nullptr), 0);
    EXPECT_EQ(CxAppendDirect(nullptr, archive.c_str(), src.c_str(), "b.txt", 0, nullptr), 0);

    auto rows = listing_rows(list(archive).c_str());
    ASSERT_EQ(rows.size(), 2u);
    // Row 0 reuses its own date and time fields, so only the name, the two sizes of "alpha\n" (6
    // bytes) and the ratio are pinned.
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"a.txt", "6", "6", "100.0", rows[0][4], rows[0][5]}));
    EXPECT_EQ(rows[1][0], "b.txt");
    // "beta beta\n" is 10 bytes.
    EXPECT_EQ(rows[1][1], "10");
    // day.month.(year - 1900) and hh:mm
    EXPECT_EQ(rows[1][4].size(), 9u) << rows[1][4];
    EXPECT_EQ(rows[1][5].size(), 5u) << rows[1][5];

    const std::string out = dir.path() + "out";
    std::filesystem::create_directory(out);
    // A null file list extracts every member.
    EXPECT_EQ(CxExtractDirect(nullptr, archive.c_str(), out.c_str(), nullptr, 0, nullptr), 0);
    EXPECT_EQ(read_file(out + "/a.txt"), "alpha\n");
    EXPECT_EQ(read_file(out + "/b.txt"), "beta beta\n");

    // A member name that GNU tar would take as an option runs nothing.
    const std::string marker = dir.path() + "pwned";
    // (tar runs the command of --to-command through the shell.)
    const std::string evil = "--to-command=touch${IFS}" + marker;
    // The option-like text reaches tar only as a member name; because no member has that name, the
    // call fails, and the missing marker file shows nothing was run.
    EXPECT_EQ(CxExtractDirect(nullptr, archive.c_str(), out.c_str(), evil.c_str(), 0, nullptr),
              CX_DOSBOX_ERROR);  // no member of that name
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(Peer, CoraxCommand) {
    require("arj");
    dir.file("src/one.txt", "first file\n");
    const std::string archive = dir.path() + "cmd.arj";
    ASSERT_EQ(run("cd '" + dir.path() + "src' && arj a -y '" + archive + "' one.txt").second, 0);
    // The module path is set on the command line for the child process only.
    const std::string corax = std::string("CORAX_MODULE_PATH=/nonexistent ") + CORAX_PROGRAM;

    auto [table, status] = run(corax + " list '" + archive + "'");
    EXPECT_EQ(status, 0);
    std::stringstream in(table);
    std::string heading, rule, row;
    std::getline(in, heading);
    std::getline(in, rule);
    std::getline(in, row);
    // The table starts with a heading line and a dashed rule, followed by one whitespace-separated
    // row per member.
    EXPECT_EQ(heading.substr(0, 4), "Name");
    EXPECT_EQ(rule.substr(0, 3), "---");
    std::stringstream fields(row);
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);
    ASSERT_EQ(words.size(), 6u) << row;
    EXPECT_EQ(words[0], "one.txt");
    EXPECT_EQ(words[1], "11");

    auto [error, failed] = run(corax + " list '" + dir.path() + "unknown.xyz'");
    // An unsupported archive type exits with 1 and prints exactly the one message line, which may
    // come from standard error.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(error, "CORAX Problem: Archiv Type not supported\n");

    // An unknown subcommand and a bare invocation both exit with 2, while --help exits with 0 and
    // prints the usage.
    EXPECT_EQ(run(corax + " frobnicate x.arj").second, 2);
    EXPECT_EQ(run(corax).second, 2);
    auto [help, ok] = run(corax + " --help");
    EXPECT_EQ(ok, 0);
    EXPECT_NE(help.find("usage: corax list"), std::string::npos);

    const std::string out = dir.path() + "cmdout";
    std::filesystem::create_directory(out);
    // -C names the directory that receives the extracted members.
    EXPECT_EQ(run(corax + " extract '" + archive + "' -C '" + out + "'").second, 0);
    EXPECT_EQ(read_file(out + "/one.txt"), "first file\n");
}

// Source trees make TAR archives with thousands of members and long paths:
// the corax command lists every one of them, names as tar gives them.
TEST_F(Peer, ABigTarOfLongPathsListsEveryMember) {
    require("tar");
    constexpr int kMembers = 3000;
    // Each path is "src/" (4) + 100 'd' + "/" + a name of up to 12 characters, up to 117 in all,
    // which is longer than the 100-byte name field of a classic tar header.
    const std::string folder = "src/" + std::string(100, 'd') + "/";
    for (int i = 0; i < kMembers; ++i) dir.file(folder + "member" + std::to_string(i) + ".c", "x");
    const std::string archive = dir.path() + "tree.tar";
    ASSERT_EQ(run("cd '" + dir.path() + "' && tar -cf '" + archive + "' src").second, 0);
    // GNU tar's own name listing is the reference that the corax output must match byte for byte,
    // in order.
    auto [names, listed] = run("tar -tf '" + archive + "'");
    ASSERT_EQ(listed, 0);

    const std::string corax = std::string("CORAX_MODULE_PATH=/nonexistent ") + CORAX_PROGRAM;
    auto [tsv, status] = run(corax + " list --format=tsv '" + archive + "'");
    ASSERT_EQ(status, 0);
    std::string corax_names;
    // The TSV output is split with the same row parser, and only field 0 (the name) is kept.
    for (const auto& row : listing_rows(tsv.c_str())) corax_names += row.at(0) + "\n";
    EXPECT_EQ(corax_names, names);
    // 3000 files plus the entries for src/ and its long subfolder give 3002 lines.
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), kMembers + 2);  // and two folders
}
