// ZIPExtract: folders kept or dropped, hostile names, links in the target,
// members that cannot or must not be written, callbacks, stop and busy.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "archive_bytes.h"
#include "zip_fixture.h"
#include "zipsup32.h"

namespace zipsup::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class ExtractTest : public ZipTest {
protected:
    // Creates the target folder, then returns ZIPExtract's code. files is the member selection,
    // and nullptr selects every member.
    int extract(const std::string& archive, const char* files = nullptr, DWORD flags = 0,
                const std::string& target = "out") {
        fs::create_directories(path(target));
        ArchiveRequest r = request(archive, files, path(target).c_str(), flags);
        return ZIPExtract(&r);
    }
};

// Mixes stored members with members of the fixture's default method, explicit folder entries, an
// empty file and a UTF-8 name. dir/sub/ has no entry of its own, so extraction has to create it
// from deep.txt's path.
const std::vector<Member> tree_members = {
    {"top.txt", "top", ZIP_CM_STORE},
    {"dir/", ""},
    {"dir/sub/deep.txt", std::string(70000, 'd')},
    {"dir/with blank.txt", "blank"},
    {"empty/", ""},
    {"zero.bin", "", ZIP_CM_STORE},
    {"\xc3\xbc"
     "ber.txt",
     "utf-8"},
};

TEST_F(ExtractTest, FoldersKeptOrDroppedByTheFlag) {
    const std::string a = archive("tree.zip", tree_members);
    struct Case {
        DWORD flags;
        const char* files;
        Names tree;
    } cases[] = {
        {0,
         nullptr,
         {"dir/", "dir/sub/", "dir/sub/deep.txt", "dir/with blank.txt", "empty/", "top.txt",
          "zero.bin",
          "\xc3\xbc"
          "ber.txt"}},
        {ARF_NOPATHS,
         nullptr,
         {"deep.txt", "top.txt", "with blank.txt", "zero.bin",
          "\xc3\xbc"
          "ber.txt"}},
        {0, "\"dir/with blank.txt\"", {"dir/", "dir/with blank.txt"}},
        {ARF_NOPATHS, "dir/*", {"deep.txt", "with blank.txt"}},
    };
    // Every case starts from an empty out folder so the trees do not mix. With ARF_NOPATHS, folder
    // entries produce nothing and every file lands directly in out.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + " " + (c.files ? c.files : "(null)"));
        fs::remove_all(path("out"));
        ASSERT_EQ(extract(a, c.files, c.flags), 0);
        EXPECT_EQ(tree("out"), c.tree);
    }
    EXPECT_EQ(read_text(path("out/deep.txt")), std::string(70000, 'd'));
    EXPECT_TRUE(boxes.empty());

    fs::remove_all(path("out"));
    ASSERT_EQ(extract(a), 0);
    EXPECT_EQ(read_text(path("out/dir/sub/deep.txt")), std::string(70000, 'd'));
    EXPECT_EQ(read_text(path("out/zero.bin")), "");
    struct stat st;
    ASSERT_EQ(stat(path("out/top.txt").c_str(), &st), 0);
    std::tm local{};
    // The modification time is read back as local time, because the DOS time stored in a ZIP
    // header has no zone. tm_year counts years from 1900.
    localtime_r(&st.st_mtime, &local);
    EXPECT_EQ(local.tm_year, 121);
    EXPECT_EQ(local.tm_hour, 14);
    EXPECT_EQ(local.tm_min, 5);
}

TEST_F(ExtractTest, HostileNamesStayInsideTheTarget) {
    struct Case {
        std::string name;
        // Leading ".." parts and roots are dropped, "\" counts as a separator, and "C:\" is
        // dropped while "C:x" stays a plain name. For example, "a\..\..\b" pops "a", drops the
        // ".." that would climb out of the target and keeps "b". Control bytes become "_".
        Names tree;  // below out/, with paths kept
    } cases[] = {
        {"../x", {"x"}},
        {"../../up/two", {"up/", "up/two"}},
        {"/abs", {"abs"}},
        {"//etc/abs2", {"etc/", "etc/abs2"}},
        {"C:\\x", {"x"}},
        {"C:x", {"C:x"}},
        {"a\\..\\..\\b", {"b"}},
        {"dir/./../../../c", {"c"}},
        {"x/../../y/z", {"y/", "y/z"}},
        {"ctl\x01\x1b.txt", {"ctl__.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The archive sits in box, directly above box/out, so a name escaping by one level would
        // appear as a third entry beside the archive.
        fs::remove_all(path("box"));
        const std::string a = archive("box/hostile.zip", {{c.name, "data"}});
        ASSERT_EQ(extract(a, nullptr, 0, "box/out"), 0);
        EXPECT_EQ(tree("box/out"), c.tree);
        // Nothing beside the archive and the target.
        Names top;
        for (const auto& e : fs::directory_iterator(path("box")))
            top.push_back(e.path().filename().string());
        std::sort(top.begin(), top.end());
        EXPECT_EQ(top, (Names{"hostile.zip", "out"}));
    }
}

TEST_F(ExtractTest, NameWithNothingLeftIsRefusedAndTheOthersExtracted) {
    const std::string a = archive("empty-name.zip", {{"", "nameless"}, {"ok.txt", "ok"}});
    // The nameless member makes the whole call return CX_BROKEN_ARCHIVE with one message box, but
    // extraction still goes on and writes ok.txt.
    EXPECT_EQ(extract(a), CX_BROKEN_ARCHIVE);
    EXPECT_EQ(tree("out"), Names{"ok.txt"});
    ASSERT_EQ(boxes.size(), 1u);
}

TEST_F(ExtractTest, LinksInTheTargetAreNotFollowed) {
    fs::create_directories(path("outside"));
    write_text(path("outside/victim.txt"), "unchanged");
    fs::create_directories(path("out"));
    // out/linked points to a folder outside the target, and out/file-link points to a file there.
    // Neither may be written through.
    fs::create_directory_symlink(path("outside"), path("out/linked"));
    fs::create_symlink(path("outside/victim.txt"), path("out/file-link"));
    const std::string a = archive(
        "links.zip",
        {{"linked/evil.txt", "evil"}, {"file-link", "replaces the link"}, {"fine.txt", "fine"}});
    // Writing beneath the linked folder gives CX_IO_ERROR. file-link is replaced by a regular file
    // holding the member, and fine.txt is still written.
    EXPECT_EQ(extract(a), CX_IO_ERROR);
    EXPECT_EQ(tree("outside"), Names{"victim.txt"});
    EXPECT_EQ(read_text(path("outside/victim.txt")), "unchanged");
    EXPECT_FALSE(fs::is_symlink(path("out/file-link")));
    EXPECT_EQ(read_text(path("out/file-link")), "replaces the link");
    EXPECT_EQ(read_text(path("out/fine.txt")), "fine");
}

TEST_F(ExtractTest, SymbolicLinkMemberBecomesAFileHoldingTheLinkText) {
    REQUIRE_ZIP_PEERS();
    fs::create_directories(path("src"));
    write_text(path("src/real.txt"), "real");
    fs::create_symlink("real.txt", path("src/link"));
    // zip -y stores the link itself, so the member's content is the link text "real.txt".
    ASSERT_EQ(run_program({"zip", "-q", "-y", "../links.zip", "real.txt", "link"}, path("src")), 0);
    ASSERT_EQ(extract(path("links.zip")), 0);
    EXPECT_FALSE(fs::is_symlink(path("out/link")));
    EXPECT_EQ(read_text(path("out/link")), "real.txt");
    EXPECT_EQ(read_text(path("out/real.txt")), "real");
}

TEST_F(ExtractTest, EncryptedMemberIsRefusedAndTheOthersExtracted) {
    REQUIRE_ZIP_PEERS();
    fs::create_directories(path("src"));
    write_text(path("src/secret.txt"), "secret");
    write_text(path("src/plain.txt"), "plain");
    // -P pw encrypts only secret.txt. plain.txt is added by a second run without a password.
    ASSERT_EQ(run_program({"zip", "-q", "-P", "pw", "../mixed.zip", "secret.txt"}, path("src")), 0);
    ASSERT_EQ(run_program({"zip", "-q", "../mixed.zip", "plain.txt"}, path("src")), 0);
    EXPECT_EQ(extract(path("mixed.zip")), CX_ENCRYPTED);
    EXPECT_EQ(tree("out"), Names{"plain.txt"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("secret.txt"), std::string::npos);
}

// Damaged members: nothing of them is left, an existing file of their name
// stays as it was, and the other members are still extracted.
TEST_F(ExtractTest, DamagedMembersLeaveNoFile) {
    const std::string payload(50000, 'p');
    const std::string good = archive("good.zip", {{"victim.txt", payload, ZIP_CM_STORE},
                                                  {"deflated.txt", payload, ZIP_CM_DEFLATE},
                                                  {"after.txt", "after"}});
    const std::string bytes = read_text(good);
    struct Case {
        const char* what;
        std::string archive;
        const char* member;
        int code;
    };
    std::string crc = bytes;
    // Member 0 is stored, so flipping one of its data bytes leaves every header valid, and only
    // the CRC check can catch the change.
    crc[data_offset(crc, 0) + 100] ^= 0x55;
    std::string longer = bytes;  // deflated data for 50000 bytes, declared as 1000
    // Member 1 is deflated.txt. Both copies of its size are patched so that the local and central
    // headers agree.
    put_le32(longer, size_field(longer, 1).local, 1000);
    put_le32(longer, size_field(longer, 1).central, 1000);
    std::string method = bytes;
    // 77 is written to both headers, so neither copy holds a method the reader accepts.
    put_le16(method, method_field(method, 0).local, 77);
    put_le16(method, method_field(method, 0).central, 77);
    std::string bad_deflate = bytes;
    // The first 16 bytes of member 1's deflate stream are overwritten with 0xff.
    for (std::size_t i = 0; i < 16; ++i) bad_deflate[data_offset(bad_deflate, 1) + i] = '\xff';
    const Case cases[] = {
        {"crc", crc, "victim.txt", CX_CRC_ERROR},
        {"longer than declared", longer, "deflated.txt", CX_BROKEN_ARCHIVE},
        {"unknown method", method, "victim.txt", CX_BROKEN_ARCHIVE},
        {"bad deflate data", bad_deflate, "deflated.txt", CX_BROKEN_ARCHIVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        fs::remove_all(path("out"));
        // A file with the damaged member's name exists beforehand and must still read "old
        // content" afterwards.
        write_text(path("out/") + c.member, "old content");
        write_text(path("damaged.zip"), c.archive);
        EXPECT_EQ(extract(path("damaged.zip")), c.code);
        EXPECT_EQ(read_text(path("out/") + c.member), "old content");
        EXPECT_EQ(read_text(path("out/after.txt")), "after");
        Names expected = {"after.txt", "deflated.txt", "victim.txt"};
        EXPECT_EQ(tree("out"), expected);  // no temporary file left
        EXPECT_EQ(boxes.size(), 1u);
    }
}

// A member declaring more bytes than the target's file system has free (a
// ZIP bomb's declared size) is refused before anything is written, and the
// extraction ends there: the disk is never filled.
TEST_F(ExtractTest, MemberLargerThanTheFreeSpaceIsNotWritten) {
    REQUIRE_ZIP_PEERS();
    // The eight-byte form of this size is searched for in the archive, and exactly two hits are
    // required.
    constexpr std::uint64_t real_size = 123457;
    write_text(path("src/bomb.bin"), std::string(real_size, '\0'));
    write_text(path("src/later.txt"), "later");
    // -fz forces Zip64 headers even for small files, so the size is stored in eight bytes.
    ASSERT_EQ(
        run_program({"zip", "-q", "-fz", "../bomb.zip", "bomb.bin", "later.txt"}, path("src")), 0);
    // Zip64 headers hold the size in eight bytes; every copy of it (local
    // and central) is made to declare an exbibyte.
    const auto le64 = [](std::uint64_t value) {
        std::string bytes(8, '\0');
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
        return bytes;
    };
    std::string bytes = read_text(path("bomb.zip"));
    // 1 << 60 is 1152921504606846976 bytes, one exbibyte.
    const std::string from = le64(real_size), to = le64(std::uint64_t{1} << 60);
    int patched = 0;
    for (std::size_t at = bytes.find(from); at != std::string::npos;
         at = bytes.find(from, at + 8)) {
        bytes.replace(at, 8, to);
        ++patched;
    }
    ASSERT_EQ(patched, 2);
    write_text(path("bomb.zip"), bytes);

    ArchiveRequest l = request(path("bomb.zip"));
    ASSERT_EQ(ZIPList(&l), 0);
    // The listing shows the patched size, so the reader takes the size from the Zip64 field.
    EXPECT_EQ(listing_rows(listing.data()).at(0).at(1), std::to_string(std::uint64_t{1} << 60));
    EXPECT_EQ(extract(path("bomb.zip")), CX_DISK_FULL);
    // later.txt is missing too, because the extraction ends at the refused member.
    EXPECT_TRUE(tree("out").empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("bomb.bin"), std::string::npos);
}

TEST_F(ExtractTest, TruncatedOrMissingArchive) {
    const std::string a = archive("whole.zip", {{"a.txt", std::string(20000, 'a')}});
    const std::string bytes = read_text(a);
    // Keeping only the first half loses the central directory at the end of the file.
    write_text(path("cut.zip"), bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(extract(path("cut.zip")), CX_BROKEN_ARCHIVE);
    EXPECT_EQ(extract(path("missing.zip")), CX_ARCHIVE_NOT_FOUND);
    EXPECT_TRUE(tree("out").empty());
}

TEST_F(ExtractTest, ProgressCallsForFullBlocksOnly) {
    const std::string a =
        archive("p.zip", {{"big.bin", std::string(3 << 20, 'b')}, {"small.txt", "s"}});
    fs::create_directories(path("out"));
    ArchiveRequest r = logged_request(a, nullptr, path("out").c_str());
    ASSERT_EQ(ZIPExtract(&r), 0);
    Names files;
    int last_percent = -1;
    for (const auto& call : log.calls) {
        if (call.code == CXCB_POLL) {
            // Poll calls are logged without a request.
            EXPECT_FALSE(call.with_request);
        }
        if (call.code == CXCB_FILE) {
            files.push_back(call.current_file);
            // Percent restarts for each member, so the running maximum is reset at every file
            // call.
            last_percent = -1;
        }
        if (call.code == CXCB_PERCENT) {
            EXPECT_GT(call.percent, last_percent);
            last_percent = call.percent;
        }
    }
    EXPECT_EQ(files, (Names{path("out/big.bin"), path("out/small.txt")}));
    EXPECT_EQ(last_percent, 100);
    EXPECT_GE(log.polls, 4);  // each member's start and each block

    log.calls.clear();
    fs::remove_all(path("out"));
    fs::create_directories(path("out"));
    ArchiveRequest small_block = logged_request(a, nullptr, path("out").c_str());
    // With a request block only 4 bytes long, only poll calls are made, with no file or percent
    // calls.
    small_block.dwSize = 4;
    ASSERT_EQ(ZIPExtract(&small_block), 0);
    ASSERT_FALSE(log.calls.empty());
    for (const auto& call : log.calls) {
        EXPECT_EQ(call.code, CXCB_POLL);
    }
}

TEST_F(ExtractTest, StopFinishesTheCurrentMemberOnly) {
    const std::string a =
        archive("s.zip", {{"first.bin", std::string(3 << 20, 'f')}, {"second.txt", "second"}});
    struct Case {
        int stop_at_poll;
        Names tree;
    } cases[] = {{1, {}}, {2, {"first.bin"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop_at_poll);
        fs::remove_all(path("out"));
        fs::create_directories(path("out"));
        // Resets the whole log so the poll count starts from zero for each case.
        log = CallbackLog{};
        log.stop_at_poll = c.stop_at_poll;
        ArchiveRequest r = logged_request(a, nullptr, path("out").c_str());
        EXPECT_EQ(ZIPExtract(&r), CX_STOPPED);
        EXPECT_EQ(tree("out"), c.tree);
        EXPECT_EQ(log.polls, c.stop_at_poll);  // no polls after the stop
    }
    // Left by the second case: first.bin is complete even though the stop came while it was being
    // written.
    EXPECT_EQ(read_text(path("out/first.bin")), std::string(3 << 20, 'f'));
    EXPECT_TRUE(boxes.empty());
}

// A global, because extract_again is a plain callback function with no context to write into.
int busy_result = 0;
int extract_again(int, ArchiveRequest*) {
    ArchiveRequest again{};
    again.dwSize = sizeof again;
    again.lpstrArchive = "whatever.zip";
    // A second ZIPExtract while the outer one is still running. Its code is kept so the test can
    // check it.
    busy_result = ZIPExtract(&again);
    return 0;
}

TEST_F(ExtractTest, SecondRequestFromACallbackIsRefusedAsBusy) {
    const std::string a = archive("b.zip", {{"a.txt", "a"}});
    fs::create_directories(path("out"));
    log.inner = extract_again;
    ArchiveRequest r = logged_request(a, nullptr, path("out").c_str());
    // The outer extraction is not disturbed by the refused inner call and still succeeds.
    EXPECT_EQ(ZIPExtract(&r), 0);
    EXPECT_EQ(busy_result, CX_BUSY);
    EXPECT_EQ(read_text(path("out/a.txt")), "a");
}

}  // namespace
}  // namespace zipsup::test
