// The module as corax32 loads it, and the corax program, on LZH archives.
#include <filesystem>

#include "corax32.h"
#include "listing_rows.h"
#include "lzh_test.h"

namespace lhasup::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class ThroughCorax : public LzhTest {
protected:
    ScopedEnv modules_{"CORAX_MODULE_PATH", LHASUP_MODULE_DIR};
};

TEST_F(ThroughCorax, AllFourOperations) {
    write_text(path("src/one.txt"), std::string(5000, '1'));
    write_text(path("src/dir/two words.txt"), "two");
    const std::string a = path("made.lzh");
    ArchiveRequest r = request(a, "one.txt \"dir/two words.txt\"", path("src").c_str());
    ASSERT_EQ(CxAppend(&r), 0);
    ArchiveRequest l = request(a);
    ASSERT_EQ(CxList(&l), 0);
    auto rows = listing_rows(listing.data());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "one.txt");
    EXPECT_EQ(rows[0][1], "5000");
    EXPECT_EQ(rows[1][0], "dir/two words.txt");
    fs::create_directories(path("out"));
    ArchiveRequest x = request(a, "\"dir/two words.txt\"", path("out").c_str());
    ASSERT_EQ(CxExtract(&x), 0);
    EXPECT_EQ(read_text(path("out/dir/two words.txt")), "two");
    ArchiveRequest d = request(a, "one.txt");
    ASSERT_EQ(CxDelete(&d), 0);
    ASSERT_EQ(CxList(&l), 0);
    rows = listing_rows(listing.data());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "dir/two words.txt");
    EXPECT_TRUE(boxes.empty());
}

// Every jlha fixture lists and extracts through the corax program as lhasa
// extracts it.
TEST_F(ThroughCorax, CoraxProgramExtractsJlhaArchivesAsLhasaDoes) {
    if (!zipsup::test::have_program("lhasa")) GTEST_SKIP() << "lhasa is not installed";
    for (const char* file :
         {"lh5_level0.lzh", "lh5_level1.lzh", "lh5_level2.lzh", "lh6.lzh", "lh7.lzh", "lh0.lzh"}) {
        SCOPED_TRACE(file);
        const std::string ours = std::string("ours-") + file;
        const std::string theirs = std::string("theirs-") + file;
        fs::create_directories(path(ours));
        fs::create_directories(path(theirs));
        EXPECT_EQ(zipsup::test::run_program({CORAX_PROGRAM, "list", fixture(file)}), 0);
        ASSERT_EQ(zipsup::test::run_program(
                      {CORAX_PROGRAM, "extract", fixture(file), "--paths", "-C", path(ours)}),
                  0);
        ASSERT_EQ(zipsup::test::run_program({"lhasa", "xq", fixture(file)}, path(theirs)), 0);
        const Names names = tree(theirs);
        ASSERT_EQ(tree(ours), names);
        for (const std::string& name : names) {
            if (name.back() != '/') {
                EXPECT_EQ(read_text(path(ours) + "/" + name), read_text(path(theirs) + "/" + name));
            }
        }
    }
}

}  // namespace
}  // namespace lhasup::test
