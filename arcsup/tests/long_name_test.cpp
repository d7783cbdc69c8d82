// Masks and member names longer than 8.3: a mask without wildcards selects
// exactly the member of its name, and listing, extracting and deleting
// select the same members for every mask.
#include <algorithm>
#include <filesystem>

#include "arcsup32.h"
#include "module_fixture.h"

namespace arcsup::test {
namespace {

using arc::test::bytes_of;

using Names = std::vector<std::string>;

// Three names share the stem ABCDEFGH and differ only after eight characters. Cutting names or
// masks to 8.3 would therefore select the wrong members.
const Names kMembers = {"ABCDEFGH.TX", "ABCDEFGHI.TX", "ABCDEFGHJ.TX", "LONGNAME.C"};

struct LongNameCase {
    const char* mask;
    Names selected;
};

class LongNames : public ModuleTest, public ::testing::WithParamInterface<LongNameCase> {
protected:
    std::string sample() {
        std::vector<ArchiveMember> members;
        for (const std::string& name : kMembers)
            members.push_back(member_of(2, name, bytes_of(name)));
        return archive("x.arc", members);
    }
    // Returns kMembers minus the selected names, in kMembers order: what the archive must hold
    // after the delete.
    Names not_selected() const {
        Names rest;
        for (const std::string& name : kMembers)
            if (std::find(GetParam().selected.begin(), GetParam().selected.end(), name) ==
                GetParam().selected.end())
                rest.push_back(name);
        return rest;
    }
};

TEST_P(LongNames, ListExtractAndDeleteSelectTheSameMembers) {
    const LongNameCase& c = GetParam();
    const std::string a = sample();

    // The same mask drives list, extract and delete on one sample archive. Delete runs last
    // because it changes the archive.
    auto l = request(a, c.mask);
    ASSERT_EQ(ARCList(&l), 0);
    Names listed;
    for (const auto& row : listing_rows(listing.data())) listed.push_back(row[0]);
    EXPECT_EQ(listed, c.selected) << c.mask;

    std::filesystem::create_directories(path("out"));
    auto x = request(a, c.mask, path("out/").c_str());
    ASSERT_EQ(ARCExtract(&x), 0);
    // Exactly the selected files must appear, each holding its own name as its data.
    EXPECT_EQ(files_in("out"), c.selected) << c.mask;
    for (const std::string& name : c.selected)
        EXPECT_EQ(read_bytes(path("out/" + name)), bytes_of(name)) << c.mask;

    auto d = request(a, c.mask);
    ASSERT_EQ(ARCDelete(&d), 0);
    EXPECT_EQ(member_names(a), not_selected()) << c.mask;
    // Any message box during the three calls fails the case.
    EXPECT_TRUE(boxes.empty()) << c.mask;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongNames,
    ::testing::Values(LongNameCase{"ABCDEFGHI.TX", {"ABCDEFGHI.TX"}},
                      LongNameCase{"abcdefghj.tx", {"ABCDEFGHJ.TX"}},
                      LongNameCase{"ABCDEFGH.TX", {"ABCDEFGH.TX"}},
                      LongNameCase{"ABCDEFGHI.TXT", {}},  // longer than any stored name
                      LongNameCase{"ABCDEFGHIJKL", {}}, LongNameCase{"LONGNAMEXX.C", {}},
                      LongNameCase{"ABCDEFGHI*.TX", {"ABCDEFGHI.TX"}},
                      LongNameCase{"ABCDEFGH?.TX", {"ABCDEFGH.TX", "ABCDEFGHI.TX", "ABCDEFGHJ.TX"}},
                      LongNameCase{"*.TX", {"ABCDEFGH.TX", "ABCDEFGHI.TX", "ABCDEFGHJ.TX"}}));

}  // namespace
}  // namespace arcsup::test
