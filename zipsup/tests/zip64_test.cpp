// Zip64 archives: a member with Zip64 headers (zip -fz) and an archive of
// more than 65535 members (made with libzip), through libzip.
#include <filesystem>

#include "zip_fixture.h"
#include "zipsup32.h"

namespace zipsup::test {
namespace {

namespace fs = std::filesystem;

class Zip64Test : public ZipTest {};

TEST_F(Zip64Test, MemberWithZip64HeadersListsAndExtracts) {
    REQUIRE_ZIP_PEERS();
    write_text(path("src/small.txt"), std::string(1000, 's'));
    // -fz makes zip write Zip64 extra fields even for this small member.
    ASSERT_EQ(run_program({"zip", "-q", "-fz", "../z64.zip", "small.txt"}, path("src")), 0);
    ArchiveRequest l = request(path("z64.zip"));
    ASSERT_EQ(ZIPList(&l), 0);
    const auto rows = listing_rows(listing.data());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "small.txt");
    // The second listing column must read the true size, so the Zip64 fields have to be parsed.
    EXPECT_EQ(rows[0][1], "1000");
    fs::create_directories(path("out"));
    ArchiveRequest x = request(path("z64.zip"), nullptr, path("out").c_str());
    ASSERT_EQ(ZIPExtract(&x), 0);
    EXPECT_EQ(read_text(path("out/small.txt")), std::string(1000, 's'));
}

TEST_F(Zip64Test, MoreThan65535Members) {
    // 65600 is above 65535, the most the classic end record's 16-bit count can hold, so the
    // archive needs Zip64 end records.
    constexpr int count = 65600;
    std::vector<Member> members;
    members.reserve(count);
    for (int i = 0; i < count; ++i)
        members.push_back({"m" + std::to_string(i), i == count - 1 ? "last" : "", ZIP_CM_STORE});
    const std::string a = archive("many.zip", members);
    ArchiveRequest l = request(a);
    // The fixture's listing buffer is swapped for 8 MiB so that all 65600 rows fit.
    std::vector<char> big(8u << 20);
    l.lpstrListing = big.data();
    l.dwListingSize = static_cast<DWORD>(big.size());
    ASSERT_EQ(ZIPList(&l), 0);
    EXPECT_EQ(listing_rows(big.data()).size(), static_cast<std::size_t>(count));
    fs::create_directories(path("out"));
    const std::string last = "m" + std::to_string(count - 1);
    // The member named m65599 sits past index 65535, so extracting it by name tests lookup beyond
    // the 16-bit range.
    ArchiveRequest x = request(a, last.c_str(), path("out").c_str());
    ASSERT_EQ(ZIPExtract(&x), 0);
    EXPECT_EQ(read_text(path("out/") + last), "last");
}

}  // namespace
}  // namespace zipsup::test
