// The archive name resolves the same way for all four operations: the file
// of exactly that name first, else the first file (in name order) whose name
// matches it without regard to case, else (appending) a new archive under the
// name as given.
#include <algorithm>
#include <filesystem>
#include <map>

#include "arcsup32.h"
#include "module_fixture.h"

namespace arcsup::test {
namespace {

using arc::test::bytes_of;

using Names = std::vector<std::string>;

struct ArchiveCaseCase {
    const char* what;
    Names present;          // archives in the folder, each with one member of its own
    const char* requested;  // the name the requests give
    const char* resolved;   // the archive every operation must work on
};

class ArchiveCase : public ModuleTest, public ::testing::WithParamInterface<ArchiveCaseCase> {
protected:
    // The member that tells the archive apart: "M<n>" for the n-th present one.
    static std::string member_name(std::size_t index) { return "M" + std::to_string(index); }

    std::map<std::string, Bytes> make_archives() {
        std::map<std::string, Bytes> made;
        const Names& present = GetParam().present;
        for (std::size_t i = 0; i < present.size(); ++i)
            made[present[i]] =
                read_bytes(archive(present[i], {member_of(2, member_name(i), bytes_of("data"))}));
        return made;
    }
    // The members of the resolved archive before the requests.
    Names resolved_members() const {
        const Names& present = GetParam().present;
        for (std::size_t i = 0; i < present.size(); ++i)
            if (present[i] == GetParam().resolved) return {member_name(i)};
        return {};
    }
    bool exists() const {
        const Names& present = GetParam().present;
        return std::find(present.begin(), present.end(), GetParam().resolved) != present.end();
    }
};

TEST_P(ArchiveCase, AllFourOperationsWorkOnTheSameArchive) {
    const ArchiveCaseCase& c = GetParam();
    const std::map<std::string, Bytes> before = make_archives();
    const std::string requested = path(c.requested);

    auto l = request(requested);
    ASSERT_EQ(ARCList(&l), 0) << c.what;
    Names listed;
    for (const auto& row : listing_rows(listing.data())) listed.push_back(row[0]);
    EXPECT_EQ(listed, resolved_members()) << c.what;

    std::filesystem::create_directories(path("out"));
    auto x = request(requested, nullptr, path("out").c_str());
    EXPECT_EQ(ARCExtract(&x), exists() ? CX_OK : CX_ARCHIVE_NOT_FOUND) << c.what;
    EXPECT_EQ(files_in("out"), resolved_members()) << c.what;
    std::filesystem::remove_all(path("out"));

    std::filesystem::create_directories(path("src"));
    write_bytes(path("src/NEW.TXT"), bytes_of("new"));
    auto a = request(requested, "NEW.TXT", path("src").c_str());
    ASSERT_EQ(ARCAppend(&a), 0) << c.what;
    Names with_new = resolved_members();
    with_new.push_back("NEW.TXT");
    EXPECT_EQ(member_names(path(c.resolved)), with_new) << c.what;
    std::filesystem::remove_all(path("src"));

    auto d = request(requested, "NEW.TXT");
    ASSERT_EQ(ARCDelete(&d), 0) << c.what;
    EXPECT_EQ(member_names(path(c.resolved)), resolved_members()) << c.what;

    // No second archive came up, and every other archive is untouched.
    Names expected_files;
    for (const auto& [name, bytes] : before) expected_files.push_back(name);
    if (!exists()) expected_files.push_back(c.resolved);
    std::sort(expected_files.begin(), expected_files.end());
    EXPECT_EQ(files_in(""), expected_files) << c.what;
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(read_bytes(path(name)), bytes) << c.what << ": " << name;
    EXPECT_TRUE(boxes.empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveCase,
    ::testing::Values(
        ArchiveCaseCase{"another case only", {"CASE.ARC"}, "case.arc", "CASE.ARC"},
        ArchiveCaseCase{"exact name first", {"CASE.ARC", "case.arc"}, "case.arc", "case.arc"},
        ArchiveCaseCase{"exact upper name first", {"case.arc", "CASE.ARC"}, "CASE.ARC", "CASE.ARC"},
        ArchiveCaseCase{"first in name order", {"cASE.arc", "Case.Arc"}, "case.arc", "Case.Arc"},
        ArchiveCaseCase{"a new archive", {"OTHER.ARC"}, "case.arc", "case.arc"}));

}  // namespace
}  // namespace arcsup::test
