#pragma once
// Tests through corax32, which loads the built modules from a folder given
// to the fixture, and the round of all four operations that every archive
// kind of these modules passes the same way.
#include <filesystem>
#include <string>

#include "zip_fixture.h"

namespace zipsup::test {

class CoraxTest : public ZipTest {
protected:
    explicit CoraxTest(const char* module_dir) : modules_{"CORAX_MODULE_PATH", module_dir} {}

    // CxAppend, CxList, CxExtract and CxDelete on the scratch archive `name`:
    // two files added (one in a folder, with a blank in its name), both
    // listed with their size, one extracted, the other deleted, and no
    // message box on the way.
    void check_all_four_operations(const std::string& name) {
        write_text(path("src/one.txt"), std::string(5000, '1'));
        write_text(path("src/dir/two words.txt"), "two");
        const std::string a = path(name);
        ArchiveRequest r = request(a, "one.txt \"dir/two words.txt\"", path("src").c_str());
        ASSERT_EQ(CxAppend(&r), 0);

        ArchiveRequest l = request(a);
        ASSERT_EQ(CxList(&l), 0);
        auto rows = listing_rows(listing.data());
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][0], "one.txt");
        EXPECT_EQ(rows[0][1], "5000");
        EXPECT_EQ(rows[1][0], "dir/two words.txt");

        std::filesystem::create_directories(path("out"));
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

private:
    ScopedEnv modules_;
};

}  // namespace zipsup::test
