// An archive that ends in a header cut off by the end of the file: every
// operation takes that place for the end of the archive and keeps the good
// members before it.
#include <filesystem>

#include "arcsup32.h"
#include "module_fixture.h"

namespace arcsup::test {
namespace {

using arc::test::bytes_of;
using arc::test::text_data;

using Names = std::vector<std::string>;

struct CutHeaderCase {
    const char* what;
    Bytes tail;  // what follows the last whole member instead of the end marker
};

// A marker byte 0x1A and the method byte, followed by body_bytes filler bytes cycling through 'N',
// 'O' and 'P'. For example, header_start(8, 10) is 12 bytes long.
Bytes header_start(std::uint8_t method, std::size_t body_bytes) {
    Bytes b = {0x1A, method};
    for (std::size_t i = 0; i < body_bytes; ++i)
        b.push_back(static_cast<std::uint8_t>('N' + i % 3));
    return b;
}

class CutHeader : public ModuleTest, public ::testing::WithParamInterface<CutHeaderCase> {
protected:
    std::string cut_archive() {
        Bytes bytes = arc::test::write_archive(
            {member_of(2, "A.TXT", bytes_of("a")), member_of(8, "B.TXT", text_data(2000))});
        // The archive ends in the two-byte end marker, and removing it leaves the tail right after
        // member B.
        bytes.resize(bytes.size() - 2);  // no end marker
        // The cut-off header takes the place of the end marker.
        bytes.insert(bytes.end(), GetParam().tail.begin(), GetParam().tail.end());
        write_bytes(path("cut.arc"), bytes);
        return path("cut.arc");
    }
};

TEST_P(CutHeader, EveryOperationEndsTheArchiveThere) {
    const char* what = GetParam().what;
    // Every operation rebuilds cut.arc, because the delete and the append rewrite it.
    auto l = request(cut_archive());
    ASSERT_EQ(ARCList(&l), 0) << what;
    Names listed;
    for (const auto& row : listing_rows(listing.data())) listed.push_back(row[0]);
    // Listing shows both whole members and nothing for the cut header.
    EXPECT_EQ(listed, (Names{"A.TXT", "B.TXT"})) << what;

    std::filesystem::create_directories(path("out"));
    auto x = request(cut_archive(), nullptr, path("out").c_str());
    EXPECT_EQ(ARCExtract(&x), 0) << what;
    EXPECT_EQ(read_bytes(path("out/B.TXT")), text_data(2000)) << what;
    // Extraction writes both good members and no file for the cut header.
    EXPECT_EQ(files_in("out"), (Names{"A.TXT", "B.TXT"})) << what;

    auto d = request(cut_archive(), "A.TXT");
    EXPECT_EQ(ARCDelete(&d), 0) << what;
    EXPECT_EQ(member_names(path("cut.arc")), Names{"B.TXT"}) << what;

    std::filesystem::create_directories(path("src"));
    write_bytes(path("src/C.TXT"), bytes_of("c"));
    auto a = request(cut_archive(), "C.TXT", path("src").c_str());
    EXPECT_EQ(ARCAppend(&a), 0) << what;
    // The append keeps A.TXT and B.TXT, adds C.TXT after them, and leaves no trace of the cut
    // header. No message box is shown for it.
    EXPECT_EQ(member_names(path("cut.arc")), (Names{"A.TXT", "B.TXT", "C.TXT"})) << what;
    EXPECT_TRUE(boxes.empty()) << what;
}

INSTANTIATE_TEST_SUITE_P(Cases, CutHeader,
                         ::testing::Values(CutHeaderCase{"marker only", {0x1A}},
                                           CutHeaderCase{"marker and method", header_start(8, 0)},
                                           CutHeaderCase{"part of the name", header_start(8, 10)},
                                           CutHeaderCase{"one byte short", header_start(9, 26)},
                                           CutHeaderCase{"short old header", header_start(1, 22)}));

}  // namespace
}  // namespace arcsup::test
