// The module as corax32 loads it, and the corax program, on LZH archives.
#include <filesystem>

#include "corax32.h"
#include "corax_fixture.h"
#include "listing_rows.h"
#include "lzh_test.h"

namespace lhasup::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class ThroughCorax : public zipsup::test::CoraxTest {
protected:
    ThroughCorax() : CoraxTest(LHASUP_MODULE_DIR) {}
};

TEST_F(ThroughCorax, AllFourOperations) { check_all_four_operations("made.lzh"); }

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
