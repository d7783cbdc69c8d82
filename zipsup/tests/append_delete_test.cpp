// ZIPAppend and ZIPDelete: archives that the peers accept, stored names,
// replaced members, and an old archive left byte for byte as it was after a
// stop or a failure.
#include <filesystem>

#include "zip_fixture.h"
#include "zipsup32.h"

namespace zipsup::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The sources give a highly compressible 40000-byte text, a file in a subfolder, a name with a
// blank, a name with a leading dot, and a 3 MiB file (3 << 20 = 3145728 bytes) large enough for
// many polls and percent calls.
class WriteTest : public ZipTest {
protected:
    void SetUp() override {
        ZipTest::SetUp();
        write_text(path("src/a.txt"), std::string(40000, 'a'));
        write_text(path("src/sub/b.txt"), "bee");
        write_text(path("src/with blank.txt"), "blank");
        write_text(path("src/.hidden"), "hidden");
        write_text(path("src/big.bin"), std::string(3 << 20, 'g'));
    }

    int append(const std::string& archive, const char* files, DWORD flags = 0) {
        // The source folder is lpstrDirectory, so the file names are relative to src.
        ArchiveRequest r = request(archive, files, path("src").c_str(), flags);
        return ZIPAppend(&r);
    }
    int remove(const std::string& archive, const char* files) {
        // A logged request records every callback call; none may occur while deleting.
        ArchiveRequest r = logged_request(archive, files);
        const int result = ZIPDelete(&r);
        EXPECT_TRUE(log.calls.empty()) << "deleting makes no callback calls";
        return result;
    }
    std::string member_text(const std::string& archive, const std::string& name) {
        // A fresh folder for each check keeps files from earlier extractions from being read.
        fs::remove_all(path("check"));
        fs::create_directories(path("check"));
        // Quoting keeps a name with a blank a single entry.
        std::string quoted = "\"" + name + "\"";
        // With ARF_NOPATHS the member lands under its last name component, which is the file read
        // back.
        ArchiveRequest r = request(archive, quoted.c_str(), path("check").c_str(), ARF_NOPATHS);
        EXPECT_EQ(ZIPExtract(&r), 0);
        return read_text(path("check/") + fs::path(name).filename().string());
    }
};

TEST_F(WriteTest, AppendedArchivePassesThePeersTests) {
    REQUIRE_ZIP_PEERS();
    const std::string a = path("new.zip");
    ASSERT_EQ(append(a, "a.txt sub/b.txt \"with blank.txt\" big.bin"), 0);
    // Members appear in the order the files were listed.
    EXPECT_EQ(member_names(a), (Names{"a.txt", "sub/b.txt", "with blank.txt", "big.bin"}));
    EXPECT_EQ(run_program({"unzip", "-t", "-q", a}), 0);
    EXPECT_EQ(run_program({"zip", "-T", "-q", a}), 0);
    EXPECT_EQ(member_text(a, "big.bin"), std::string(3 << 20, 'g'));
    // About 3.2 MB of repeated bytes stays far below 100000 bytes only if the members were
    // deflated.
    EXPECT_LT(fs::file_size(a), 100000u);  // deflated

    fs::create_directories(path("peer"));
    ASSERT_EQ(run_program({"unzip", "-q", a, "-d", path("peer")}), 0);
    EXPECT_EQ(read_text(path("peer/sub/b.txt")), "bee");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WriteTest, StoredNamesAndWildcards) {
    struct Case {
        const char* files;
        DWORD flags;
        Names members;
    } cases[] = {
        {"sub/b.txt", 0, {"sub/b.txt"}},
        {"sub/b.txt", ARF_NOPATHS, {"b.txt"}},
        {"sub\\b.txt", 0, {"sub/b.txt"}},
        {"./sub/../sub/b.txt", 0, {"sub/b.txt"}},
        {"*.txt", 0, {"a.txt", "with blank.txt"}},
        {"sub/*", 0, {"sub/b.txt"}},
        {".hidden", 0, {".hidden"}},
        {"*.TXT", 0, {"a.txt", "with blank.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        // Each case starts from a new archive.
        fs::remove(path("w.zip"));
        ASSERT_EQ(append(path("w.zip"), c.files, c.flags), 0);
        EXPECT_EQ(member_names(path("w.zip")), c.members);
    }
}

TEST_F(WriteTest, MemberOfTheSameNameIsReplaced) {
    const std::string a = path("r.zip");
    ASSERT_EQ(append(a, "a.txt sub/b.txt"), 0);
    write_text(path("src/a.txt"), "new a");
    ASSERT_EQ(append(a, "a.txt"), 0);
    // The replaced member keeps its place ahead of sub/b.txt.
    EXPECT_EQ(member_names(a), (Names{"a.txt", "sub/b.txt"}));
    EXPECT_EQ(member_text(a, "a.txt"), "new a");
}

TEST_F(WriteTest, FailuresLeaveTheArchiveAsItWas) {
    const std::string a = path("keep.zip");
    ASSERT_EQ(append(a, "a.txt"), 0);
    const std::string before = read_text(a);
    // An existing file that is no ZIP archive must be refused and left as it was.
    write_text(path("text.zip"), "not an archive");
    struct Case {
        std::string archive;
        const char* files;
        int code;
    } cases[] = {
        {a, "missing.txt", CX_FILE_NOT_FOUND},
        {a, "a.txt missing.txt", CX_FILE_NOT_FOUND},
        {a, "*.none", CX_FILE_NOT_FOUND},
        {a, "sub", CX_FILE_NOT_FOUND},  // a folder is not a file to add
        {path("text.zip"), "a.txt", CX_BROKEN_ARCHIVE},
    };
    // Every case fails, and afterwards both archives must still hold exactly their old bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        EXPECT_EQ(append(c.archive, c.files), c.code);
    }
    EXPECT_EQ(read_text(a), before);
    EXPECT_EQ(read_text(path("text.zip")), "not an archive");
    // Missing files are found before the archive is opened, so a failed append to a new path
    // creates nothing.
    EXPECT_EQ(append(path("never.zip"), "missing.txt"), CX_FILE_NOT_FOUND);
    EXPECT_FALSE(fs::exists(path("never.zip")));
}

TEST_F(WriteTest, StopLeavesTheArchiveByteForByte) {
    const std::string a = path("stop.zip");
    ASSERT_EQ(append(a, "a.txt sub/b.txt"), 0);
    const std::string before = read_text(a);
    // Count the polls of a whole run, then stop at each of a spread of them.
    ArchiveRequest counting =
        logged_request(path("count.zip"), "big.bin a.txt", path("src").c_str());
    // The counting run works on a copy of the archive, so it makes the same polls as the stopped
    // runs.
    fs::copy_file(a, path("count.zip"));
    ASSERT_EQ(ZIPAppend(&counting), 0);
    const int polls = log.polls;
    ASSERT_GT(polls, 4);
    // The runs stop at the first, second, middle and last-but-one poll.
    for (int stop : {1, 2, polls / 2, polls - 1}) {
        SCOPED_TRACE(stop);
        log = CallbackLog{};
        log.stop_at_poll = stop;
        ArchiveRequest r = logged_request(a, "big.bin a.txt", path("src").c_str());
        EXPECT_EQ(ZIPAppend(&r), CX_STOPPED);
        // No poll follows the one that asked to stop.
        EXPECT_EQ(log.polls, stop);
        EXPECT_EQ(read_text(a), before);
        Names left;
        for (const auto& e : fs::directory_iterator(dir.path()))
            left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        // Only the entries from before the runs may remain: a stopped run leaves no temporary file
        // of libzip's.
        EXPECT_EQ(left, (Names{"count.zip", "src", "stop.zip"}));  // no temporary file
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WriteTest, ProgressNamesEachFile) {
    ArchiveRequest r = logged_request(path("p.zip"), "big.bin a.txt", path("src").c_str());
    ASSERT_EQ(ZIPAppend(&r), 0);
    Names files;
    int percent_calls = 0, last = -1;
    for (const auto& call : log.calls) {
        if (call.code == CXCB_FILE) {
            files.push_back(call.current_file);
            // Percentages start again with each file, so the last figure is reset there.
            last = -1;
        }
        if (call.code == CXCB_PERCENT) {
            ++percent_calls;
            // Figures rise strictly because a repeated figure is never sent.
            EXPECT_GT(call.percent, last);
            last = call.percent;
        }
    }
    // The file callback gets the source path under src, not the stored name.
    EXPECT_EQ(files, (Names{path("src/big.bin"), path("src/a.txt")}));
    EXPECT_EQ(last, 100);
    EXPECT_GT(percent_calls, 2);
}

TEST_F(WriteTest, DeleteSelectedMembers) {
    REQUIRE_ZIP_PEERS();
    const std::string a = path("d.zip");
    ASSERT_EQ(append(a, "a.txt sub/b.txt \"with blank.txt\" big.bin"), 0);
    const std::string original = read_text(a);
    struct Case {
        const char* files;
        Names left;
    } cases[] = {
        {"a.txt", {"sub/b.txt", "with blank.txt", "big.bin"}},
        {"\"with blank.txt\" sub/b.txt", {"a.txt", "big.bin"}},
        {"*.txt", {"big.bin"}},
        {"SUB/B.TXT", {"a.txt", "with blank.txt", "big.bin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        // Each case starts from the archive with all four members.
        write_text(a, original);
        ASSERT_EQ(remove(a, c.files), 0);
        EXPECT_EQ(member_names(a), c.left);
        EXPECT_EQ(run_program({"unzip", "-t", "-q", a}), 0);
    }
    write_text(a, original);
    // A selection that matches nothing succeeds and leaves every byte of the archive unchanged.
    EXPECT_EQ(remove(a, "nothing.here"), 0);
    EXPECT_EQ(read_text(a), original);
}

TEST_F(WriteTest, DeletingEveryMemberKeepsAnEmptyArchive) {
    const std::string a = path("all.zip");
    ASSERT_EQ(append(a, "a.txt sub/b.txt"), 0);
    // A null file list selects every member, so the archive is replaced by an empty one.
    ASSERT_EQ(remove(a, nullptr), 0);
    ASSERT_TRUE(fs::exists(a));
    // 22 bytes is an archive holding only its end-of-central-directory record.
    EXPECT_EQ(fs::file_size(a), 22u);
    ArchiveRequest l = request(a);
    EXPECT_EQ(ZIPList(&l), 0);
    EXPECT_EQ(listing[0], '\0');
    // Deleting never creates an archive, so a missing one is CX_ARCHIVE_NOT_FOUND.
    EXPECT_EQ(remove(path("missing.zip"), "a.txt"), CX_ARCHIVE_NOT_FOUND);
}

TEST_F(WriteTest, ArchiveReachedThroughALinkIsUpdatedWhereItLies) {
    fs::create_directories(path("real"));
    ASSERT_EQ(append(path("real/x.zip"), "a.txt"), 0);
    fs::create_symlink(path("real/x.zip"), path("link.zip"));
    // The archive reached through the link is replaced where the link points, and the link itself
    // stays a link.
    ASSERT_EQ(append(path("link.zip"), "sub/b.txt"), 0);
    EXPECT_TRUE(fs::is_symlink(path("link.zip")));
    EXPECT_EQ(member_names(path("real/x.zip")), (Names{"a.txt", "sub/b.txt"}));
    ASSERT_EQ(remove(path("link.zip"), "a.txt"), 0);
    EXPECT_TRUE(fs::is_symlink(path("link.zip")));
    EXPECT_EQ(member_names(path("real/x.zip")), (Names{"sub/b.txt"}));
}

}  // namespace
}  // namespace zipsup::test
