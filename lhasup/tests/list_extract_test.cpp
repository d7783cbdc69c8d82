// Listing and extracting archives made by jlha and by the codec.
#include <filesystem>
#include <regex>

#include "lhasup32.h"
#include "listing_rows.h"
#include "lzh_test.h"

namespace lhasup::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Runs the same checks on each header level, since the listing must not depend on it. The ratio
// column is packed over original size: 1315 / 3000 = 0.438, shown as "43.8%", and "100.0%" for the
// inner file means its packed size equals its original size.
TEST_F(LzhTest, ListsEveryHeaderLevelInTheLzhForm) {
    for (const char* file : {"lh5_level0.lzh", "lh5_level1.lzh", "lh5_level2.lzh"}) {
        SCOPED_TRACE(file);
        ArchiveRequest r = request(fixture(file));
        ASSERT_EQ(LZHList(&r), 0);
        const auto rows = listing_rows(listing.data());
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0][0], "gpl.txt");
        EXPECT_EQ(rows[0][1], "3000");
        EXPECT_EQ(rows[0][2], "1315");
        EXPECT_EQ(rows[0][3], "43.8%");
        EXPECT_EQ(rows[1][0], "records.bin");
        EXPECT_EQ(rows[1][3], "44.1%");
        EXPECT_EQ(rows[2][0], "sub/inner.txt");
        EXPECT_EQ(rows[2][3], "100.0%");
        for (const auto& row : rows) {
            // Only the shape of the date and time fields is checked, as two-digit groups, not
            // their values.
            EXPECT_TRUE(std::regex_match(row[4], std::regex(R"(\d\d-\d\d-\d\d)"))) << row[4];
            EXPECT_TRUE(std::regex_match(row[5], std::regex(R"(\d\d:\d\d:\d\d)"))) << row[5];
        }
    }
    // Listing must not raise any message box for any of the three archives.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LzhTest, MaskSelectsMembersByPath) {
    // The mask is matched against the whole stored path, and '*' also runs across the '/', so
    // "*.txt" picks up "sub/inner.txt" as well.
    ArchiveRequest r = request(fixture("lh5_level2.lzh"), "*.txt");
    ASSERT_EQ(LZHList(&r), 0);
    const auto rows = listing_rows(listing.data());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "gpl.txt");
    EXPECT_EQ(rows[1][0], "sub/inner.txt");
    // An upper-case mask still selects exactly one member, so matching ignores case.
    ArchiveRequest one = request(fixture("lh5_level2.lzh"), "SUB/INNER.TXT");
    ASSERT_EQ(LZHList(&one), 0);
    EXPECT_EQ(listing_rows(listing.data()).size(), 1u);
}

// Every method and header level jlha writes extracts to what lhasa
// extracts, byte for byte.
TEST_F(LzhTest, ExtractsJlhaArchivesAsLhasaDoes) {
    // The reference output comes from the lhasa program, so the test cannot run without it.
    if (!zipsup::test::have_program("lhasa")) GTEST_SKIP() << "lhasa is not installed";
    for (const char* file :
         {"lh5_level0.lzh", "lh5_level1.lzh", "lh5_level2.lzh", "lh6.lzh", "lh7.lzh", "lh0.lzh"}) {
        SCOPED_TRACE(file);
        // Each fixture gets its own pair of folders, so files from an earlier archive cannot make
        // a later comparison pass.
        const std::string ours = path(std::string("ours-") + file);
        const std::string theirs = path(std::string("theirs-") + file);
        fs::create_directories(ours);
        fs::create_directories(theirs);
        ArchiveRequest r = request(fixture(file), nullptr, ours.c_str());
        ASSERT_EQ(LZHExtract(&r), 0);
        ASSERT_EQ(zipsup::test::run_program({"lhasa", "xq", fixture(file)}, theirs), 0);
        const Names names = tree(std::string("theirs-") + file);
        // The two trees are compared first, so the content loop below covers every name on both
        // sides.
        ASSERT_EQ(tree(std::string("ours-") + file), names);
        for (const std::string& name : names) {
            // Names ending in '/' are directories and have no content to compare.
            if (name.back() != '/') {
                EXPECT_EQ(read_text(ours + "/" + name), read_text(theirs + "/" + name)) << name;
            }
        }
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LzhTest, NoPathsPutsEveryMemberIntoTheTarget) {
    fs::create_directories(path("out"));
    ArchiveRequest r =
        request(fixture("lh5_level2.lzh"), nullptr, path("out").c_str(), ARF_NOPATHS);
    ASSERT_EQ(LZHExtract(&r), 0);
    // ARF_NOPATHS drops the stored "sub/" prefix, so "inner.txt" lands directly in the target
    // folder.
    EXPECT_EQ(tree("out"), (Names{"gpl.txt", "inner.txt", "records.bin"}));
    EXPECT_EQ(read_text(path("out/inner.txt")), "inner file\n");
}

TEST_F(LzhTest, CallbackHearsEachFileAndItsPercentage) {
    fs::create_directories(path("out"));
    ArchiveRequest r = logged_request(fixture("lh5_level1.lzh"), "gpl.txt", path("out").c_str());
    ASSERT_EQ(LZHExtract(&r), 0);
    std::vector<std::string> files;
    int last_percent = -1;
    for (const auto& call : log.calls) {
        if (call.code == CXCB_FILE) files.push_back(call.current_file);
        if (call.code == CXCB_PERCENT) last_percent = call.percent;
    }
    // The file callback reports the full output path, not the name stored in the archive.
    EXPECT_EQ(files, Names{path("out") + "/gpl.txt"});
    EXPECT_EQ(last_percent, 100);
}

// Set by the callback and read by the test once extraction has returned.
int busy_result = 0;
// Starts a second request while an extraction is still running, and returns 0 so that the first
// extraction carries on.
int list_again(int, ArchiveRequest*) {
    ArchiveRequest again{};
    again.dwSize = sizeof again;
    again.lpstrArchive = "whatever.lzh";
    busy_result = LZHList(&again);
    return 0;
}

TEST_F(LzhTest, SecondRequestFromACallbackIsRefusedAsBusy) {
    fs::create_directories(path("out"));
    log.inner = list_again;
    ArchiveRequest r = logged_request(fixture("lh6.lzh"), nullptr, path("out").c_str());
    EXPECT_EQ(LZHExtract(&r), 0);
    // The nested call is refused, while the outer extraction still finishes and writes both
    // members.
    EXPECT_EQ(busy_result, CX_BUSY);
    EXPECT_EQ(tree("out"), (Names{"gpl.txt", "records.bin"}));
}

TEST_F(LzhTest, StopEndsExtractionAfterTheCurrentMember) {
    fs::create_directories(path("out"));
    // The log's callback asks for a stop at its first poll, so the run ends with CX_STOPPED and
    // leaves no file in the target folder.
    log.stop_at_poll = 1;
    ArchiveRequest r = logged_request(fixture("lh5_level2.lzh"), nullptr, path("out").c_str());
    EXPECT_EQ(LZHExtract(&r), CX_STOPPED);
    EXPECT_TRUE(tree("out").empty());
}

}  // namespace
}  // namespace lhasup::test
