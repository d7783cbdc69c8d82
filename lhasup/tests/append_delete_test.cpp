// Appending and deleting: archives written here are read by lhasa.
#include <filesystem>

#include "lhasup32.h"
#include "listing_rows.h"
#include "lzh_test.h"

namespace lhasup::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

std::string binary_text(std::size_t size, unsigned seed) {
    std::string text;
    std::uint32_t x = seed;
    for (std::size_t i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        text += static_cast<char>(x >> 24);
    }
    return text;
}

class AppendTest : public LzhTest {
protected:
    void make_sources() {
        std::string text;
        for (int i = 0; i < 4000; ++i) text += "line " + std::to_string(i % 97) + " of text\n";
        write_text(path("src/text.txt"), text);
        write_text(path("src/random.bin"), binary_text(70000, 7));
        write_text(path("src/empty.txt"), "");
        write_text(path("src/dir/deep.txt"), text.substr(0, 5000));
    }
    Names listed(const std::string& archive) {
        ArchiveRequest r = request(archive);
        EXPECT_EQ(LZHList(&r), 0);
        Names names;
        for (const auto& row : listing_rows(listing.data())) names.push_back(row[0]);
        return names;
    }
};

TEST_F(AppendTest, NewArchiveReadsBackHereInLhasaAndInJlha) {
    make_sources();
    const std::string a = path("new.lzh");
    ArchiveRequest r =
        logged_request(a, "text.txt random.bin empty.txt dir/deep.txt", path("src").c_str());
    ASSERT_EQ(LZHAppend(&r), 0);
    EXPECT_EQ(listed(a), (Names{"text.txt", "random.bin", "empty.txt", "dir/deep.txt"}));
    const auto rows = listing_rows(listing.data());
    EXPECT_LT(std::stoul(rows[0][2]), std::stoul(rows[0][1]) / 5);  // text packs well
    EXPECT_EQ(rows[1][2], rows[1][1]);                              // random is stored

    fs::create_directories(path("back"));
    ArchiveRequest x = request(a, nullptr, path("back").c_str());
    ASSERT_EQ(LZHExtract(&x), 0);
    for (const char* name : {"text.txt", "random.bin", "empty.txt", "dir/deep.txt"})
        EXPECT_EQ(read_text(path("back/") + name), read_text(path("src/") + name)) << name;

    // jlha's exit code does not tell failures; its extracted files do.
    if (zipsup::test::have_program("jlha")) {
        fs::create_directories(path("jlha"));
        zipsup::test::run_program({"jlha", "xq", a}, path("jlha"));
        for (const char* name : {"text.txt", "random.bin", "empty.txt", "dir/deep.txt"})
            EXPECT_EQ(read_text(path("jlha/") + name), read_text(path("src/") + name)) << name;
    }
    if (!zipsup::test::have_program("lhasa")) GTEST_SKIP() << "lhasa is not installed";
    EXPECT_EQ(zipsup::test::run_program({"lhasa", "tq", a}), 0);
    fs::create_directories(path("lhasa"));
    ASSERT_EQ(zipsup::test::run_program({"lhasa", "xq", a}, path("lhasa")), 0);
    for (const char* name : {"text.txt", "random.bin", "empty.txt", "dir/deep.txt"})
        EXPECT_EQ(read_text(path("lhasa/") + name), read_text(path("src/") + name)) << name;
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AppendTest, NoPathsStoresLastComponents) {
    make_sources();
    const std::string a = path("flat.lzh");
    ArchiveRequest r = request(a, "dir/deep.txt", path("src").c_str(), ARF_NOPATHS);
    ASSERT_EQ(LZHAppend(&r), 0);
    EXPECT_EQ(listed(a), Names{"deep.txt"});
}

TEST_F(AppendTest, SameNameReplacesAndOthersStay) {
    make_sources();
    const std::string a = path("grow.lzh");
    ArchiveRequest first = request(a, "text.txt empty.txt", path("src").c_str());
    ASSERT_EQ(LZHAppend(&first), 0);
    write_text(path("src/text.txt"), "replaced\n");
    ArchiveRequest second = request(a, "text.txt random.bin", path("src").c_str());
    ASSERT_EQ(LZHAppend(&second), 0);
    EXPECT_EQ(listed(a), (Names{"empty.txt", "text.txt", "random.bin"}));
    fs::create_directories(path("out"));
    ArchiveRequest x = request(a, "text.txt", path("out").c_str());
    ASSERT_EQ(LZHExtract(&x), 0);
    EXPECT_EQ(read_text(path("out/text.txt")), "replaced\n");
}

TEST_F(AppendTest, StopLeavesTheOldArchiveAsItWas) {
    make_sources();
    const std::string a = path("keep.lzh");
    ArchiveRequest first = request(a, "text.txt", path("src").c_str());
    ASSERT_EQ(LZHAppend(&first), 0);
    const std::string before = read_text(a);
    log.stop_at_poll = 2;
    ArchiveRequest r = logged_request(a, "random.bin dir/deep.txt", path("src").c_str());
    EXPECT_EQ(LZHAppend(&r), CX_STOPPED);
    EXPECT_EQ(read_text(a), before);
    EXPECT_EQ(tree(""), (Names{"keep.lzh", "src/", "src/dir/", "src/dir/deep.txt", "src/empty.txt",
                               "src/random.bin", "src/text.txt"}));
}

TEST_F(AppendTest, MissingFileChangesNothing) {
    make_sources();
    const std::string a = path("none.lzh");
    ArchiveRequest r = request(a, "text.txt nothere.txt", path("src").c_str());
    EXPECT_EQ(LZHAppend(&r), CX_FILE_NOT_FOUND);
    EXPECT_FALSE(fs::exists(a));
}

TEST_F(AppendTest, DeleteRemovesSelectedMembers) {
    make_sources();
    const std::string a = path("shrink.lzh");
    ArchiveRequest r = request(a, "text.txt random.bin dir/deep.txt", path("src").c_str());
    ASSERT_EQ(LZHAppend(&r), 0);
    const std::string before = read_text(a);
    ArchiveRequest none = request(a, "nothing.*");
    ASSERT_EQ(LZHDelete(&none), 0);
    EXPECT_EQ(read_text(a), before);
    ArchiveRequest d = request(a, "*.bin dir/*");
    ASSERT_EQ(LZHDelete(&d), 0);
    EXPECT_EQ(listed(a), Names{"text.txt"});
    if (zipsup::test::have_program("lhasa")) {
        EXPECT_EQ(zipsup::test::run_program({"lhasa", "tq", a}), 0);
    }
    ArchiveRequest all = request(a, "*");
    ASSERT_EQ(LZHDelete(&all), 0);
    EXPECT_TRUE(listed(a).empty());
    EXPECT_EQ(read_text(a), std::string(1, '\0'));
}

TEST_F(AppendTest, JlhaArchiveGrowsAndStaysReadable) {
    make_sources();
    const std::string a = path("jlha.lzh");
    fs::copy_file(fixture("lh5_level1.lzh"), a);
    ArchiveRequest r = request(a, "text.txt", path("src").c_str());
    ASSERT_EQ(LZHAppend(&r), 0);
    EXPECT_EQ(listed(a), (Names{"gpl.txt", "records.bin", "sub/inner.txt", "text.txt"}));
    if (!zipsup::test::have_program("lhasa")) GTEST_SKIP() << "lhasa is not installed";
    EXPECT_EQ(zipsup::test::run_program({"lhasa", "tq", a}), 0);
}

}  // namespace
}  // namespace lhasup::test
