// Archives that try to write outside the target, and damaged archives.
#include <filesystem>

#include "lhasup32.h"
#include "listing_rows.h"
#include "lzh_test.h"

namespace lhasup::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using lha::Method;

TEST_F(LzhTest, NoMemberNameWritesOutsideTheTarget) {
    const std::string a = path("hostile.lzh");
    write_archive(a, {{"../up0.txt", {'0'}, Method::lh5, 0},
                      {"sub/../../up1.txt", {'1'}, Method::lh5, 1},
                      {"../../up2.txt", {'2'}, Method::lh5, 2},  // ".." as level-2 directory
                      {"/abs/in.txt", {'3'}, Method::lh5, 2},
                      {"C:\\dos\\in.txt", {'4'}, Method::lh5, 0},
                      {"ok.txt", {'5'}, Method::lh0, 2}});
    for (DWORD flags : {DWORD{0}, ARF_NOPATHS}) {
        SCOPED_TRACE(flags);
        fs::remove_all(path("top"));
        fs::create_directories(path("top/out"));
        boxes.clear();
        ArchiveRequest r = request(a, nullptr, path("top/out").c_str(), flags);
        EXPECT_EQ(LZHExtract(&r), CX_BROKEN_ARCHIVE);
        // Every name with ".." is refused, with a message each.
        EXPECT_EQ(boxes.size(), 3u);
        const Names expected = flags == 0 ? Names{"out/",     "out/abs/",       "out/abs/in.txt",
                                                  "out/dos/", "out/dos/in.txt", "out/ok.txt"}
                                          : Names{"out/", "out/in.txt", "out/ok.txt"};
        EXPECT_EQ(tree("top"), expected);
    }
}

TEST_F(LzhTest, LevelTwoDirectoriesAreHonouredOnlyWithPaths) {
    const std::string a = path("dirs.lzh");
    write_archive(a, {{"one/two/file.txt", {'f'}, Method::lh5, 2}});
    fs::create_directories(path("with"));
    fs::create_directories(path("without"));
    ArchiveRequest with = request(a, nullptr, path("with").c_str());
    ASSERT_EQ(LZHExtract(&with), 0);
    ArchiveRequest without = request(a, nullptr, path("without").c_str(), ARF_NOPATHS);
    ASSERT_EQ(LZHExtract(&without), 0);
    EXPECT_EQ(tree("with"), (Names{"one/", "one/two/", "one/two/file.txt"}));
    EXPECT_EQ(tree("without"), (Names{"file.txt"}));
}

std::string damaged_copy(const std::string& from, std::size_t at, std::uint8_t flip) {
    std::string bytes = read_text(from);
    bytes[at] = static_cast<char>(bytes[at] ^ flip);
    return bytes;
}

TEST_F(LzhTest, BadHeaderChecksumFailsTheWholeRequest) {
    write_text(path("bad.lzh"), damaged_copy(fixture("lh5_level0.lzh"), 1, 0x01));
    ArchiveRequest r = request(path("bad.lzh"));
    EXPECT_EQ(LZHList(&r), CX_BROKEN_ARCHIVE);
    EXPECT_EQ(listing[0], '\0');
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "LZH");
    fs::create_directories(path("out"));
    ArchiveRequest x = request(path("bad.lzh"), nullptr, path("out").c_str());
    EXPECT_EQ(LZHExtract(&x), CX_BROKEN_ARCHIVE);
    EXPECT_TRUE(tree("out").empty());
}

TEST_F(LzhTest, CutArchivesFailWithoutPartialFiles) {
    const std::string whole = read_text(fixture("lh5_level2.lzh"));
    for (std::size_t keep :
         {std::size_t{10}, std::size_t{30}, whole.size() / 2, whole.size() - 30}) {
        SCOPED_TRACE(keep);
        write_text(path("cut.lzh"), whole.substr(0, keep));
        fs::remove_all(path("out"));
        fs::create_directories(path("out"));
        ArchiveRequest r = request(path("cut.lzh"), nullptr, path("out").c_str());
        EXPECT_EQ(LZHExtract(&r), CX_BROKEN_ARCHIVE);
        EXPECT_TRUE(tree("out").empty());
    }
}

TEST_F(LzhTest, CrcMismatchLeavesNoFile) {
    // A changed byte of the stored member's data in the -lh0- fixture.
    write_text(path("crc.lzh"), damaged_copy(fixture("lh0.lzh"), 60, 0x20));
    fs::create_directories(path("out"));
    ArchiveRequest r = request(path("crc.lzh"), nullptr, path("out").c_str());
    EXPECT_EQ(LZHExtract(&r), CX_CRC_ERROR);
    EXPECT_EQ(tree("out"), Names{"records.bin"});
    ASSERT_EQ(boxes.size(), 1u);
}

TEST_F(LzhTest, DamagedCodeLengthsFailTheMemberNotTheProcess) {
    // The first byte of gpl.txt's packed data starts its first block's
    // code-length header; 0xFF there asks for 31 code-length codes.
    const std::string whole = read_text(fixture("lh5_level0.lzh"));
    const std::size_t data_at = static_cast<std::size_t>(static_cast<std::uint8_t>(whole[0])) + 2;
    std::string damaged = whole;
    damaged[data_at + 2] = static_cast<char>(0xFF);
    write_text(path("table.lzh"), damaged);
    fs::create_directories(path("out"));
    ArchiveRequest r = request(path("table.lzh"), nullptr, path("out").c_str());
    EXPECT_EQ(LZHExtract(&r), CX_BROKEN_ARCHIVE);
    EXPECT_EQ(tree("out"), (Names{"records.bin", "sub/", "sub/inner.txt"}));
}

}  // namespace
}  // namespace lhasup::test
