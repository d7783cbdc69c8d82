// A member that decodes to more bytes than its header's size: its file gets
// exactly the header's size, the CRC of what was written decides whether the
// member is reported as damaged, and the members after it are extracted.
#include <filesystem>

#include "arc/crc16.h"
#include "arcsup32.h"
#include "module_fixture.h"

namespace arcsup::test {
namespace {

using arc::test::bytes_of;
using arc::test::text_data;

struct OversizeCase {
    const char* what;
    int method;
    Bytes data;               // what the member decodes to
    std::uint32_t stated;     // the header's size, smaller than the data
    bool crc_of_stated_part;  // the header's CRC covers only the stated bytes
};

Bytes first_bytes(const Bytes& data, std::size_t count) {
    return Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(count));
}

class MemberSize : public ModuleTest, public ::testing::WithParamInterface<OversizeCase> {};

TEST_P(MemberSize, OutputStopsAtTheHeadersSizeAndTheCrcDecides) {
    const OversizeCase& c = GetParam();
    ArchiveMember grown = member_of(c.method, "GROWN.DAT", c.data);
    grown.uncompressed_size = c.stated;
    const Bytes kept = first_bytes(c.data, c.stated);
    if (c.crc_of_stated_part) grown.crc = arc::crc16(kept);
    const std::string a = archive("x.arc", {grown, member_of(8, "NEXT.TXT", text_data(3000)),
                                            member_of(2, "LAST.TXT", bytes_of("last"))});
    std::filesystem::create_directories(path("out"));
    auto r = request(a, nullptr, path("out/").c_str());

    EXPECT_EQ(ARCExtract(&r), c.crc_of_stated_part ? CX_OK : CX_CRC_ERROR) << c.what;
    EXPECT_EQ(read_bytes(path("out/GROWN.DAT")), kept) << c.what;
    EXPECT_EQ(read_bytes(path("out/NEXT.TXT")), text_data(3000)) << c.what;
    EXPECT_EQ(read_bytes(path("out/LAST.TXT")), bytes_of("last")) << c.what;
    if (c.crc_of_stated_part) {
        EXPECT_TRUE(boxes.empty()) << c.what;
    } else {
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].text, "CRC-Fehler");
        EXPECT_EQ(boxes[0].caption, "GROWN.DAT");
        EXPECT_EQ(boxes[0].style, MB_ICONERROR);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemberSize,
    ::testing::Values(OversizeCase{"stored", 2, text_data(1000), 600, false},
                      OversizeCase{"packed run", 3, Bytes(1000, 'x'), 10, false},
                      OversizeCase{"squeezed", 4, text_data(5000), 4000, false},
                      // Cut inside the second 65000-byte block of output.
                      OversizeCase{"crunched, two blocks", 8, text_data(100000), 70000, false},
                      OversizeCase{"squashed to nothing", 9, text_data(3000), 0, false},
                      OversizeCase{"old crunch", 7, text_data(4000), 3999, false},
                      OversizeCase{"extra bytes after a whole member", 8, text_data(3000), 2000,
                                   true}));

}  // namespace
}  // namespace arcsup::test
