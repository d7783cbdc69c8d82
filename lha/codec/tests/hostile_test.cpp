// Damaged packed data and archives: every run ends with a status, never
// out of bounds (the sanitizer build checks the latter).
#include <gtest/gtest.h>

#include "lha/decode.h"
#include "lha/encode.h"
#include "lha_archive.h"

namespace {

using arc::test::Bytes;
using lha::Method;
using lha::Status;

// A bit writer for hand-made block headers.
class Bits {
public:
    Bits& put(int count, unsigned value) {
        for (int bit = count - 1; bit >= 0; --bit) {
            if (used_ % 8 == 0) bytes.push_back(0);
            if ((value >> bit) & 1) bytes.back() |= static_cast<std::uint8_t>(0x80 >> (used_ % 8));
            ++used_;
        }
        return *this;
    }
    Bytes bytes;

private:
    int used_ = 0;
};

Status unpack(Method method, const Bytes& packed, std::uint64_t size) {
    Bytes out;
    return lha::decode_buffer(method, packed, size, out);
}

TEST(LhaHostile, DamagedCodeLengthHeadersFail) {
    struct Case {
        const char* name;
        Bits bits;
    };
    std::vector<Case> cases;
    // 20 code-length codes, one more than there are.
    cases.push_back({"code-length count", Bits().put(16, 1).put(5, 20)});
    // 511 literal/length codes after a valid single code-length code.
    cases.push_back({"literal count", Bits().put(16, 1).put(5, 0).put(5, 3).put(9, 511)});
    // The single literal/length symbol 510 does not exist.
    cases.push_back(
        {"single literal", Bits().put(16, 1).put(5, 0).put(5, 0).put(9, 0).put(9, 510)});
    // 15 position codes for -lh5-.
    cases.push_back(
        {"position count", Bits().put(16, 1).put(5, 0).put(5, 0).put(9, 0).put(9, 65).put(4, 15)});
    // A code length of 17: 3 bits of 7 and ten more 1 bits.
    cases.push_back({"length above 16", Bits().put(16, 1).put(5, 2).put(3, 7).put(11, 0x7FF)});
    // Two code lengths of 1 and one of 2: more codes than bit patterns.
    cases.push_back(
        {"over-full code", Bits().put(16, 1).put(5, 3).put(3, 1).put(3, 1).put(3, 2).put(2, 0)});
    // A block of no symbols.
    cases.push_back({"empty block", Bits().put(16, 0)});
    // A zero run reaching past the literal count: count 5, run code 2 (20+).
    cases.push_back(
        {"zero run past count", Bits().put(16, 1).put(5, 0).put(5, 2).put(9, 5).put(9, 0)});
    for (auto& c : cases) {
        c.bits.put(32, 0);
        const Status status = unpack(Method::lh5, c.bits.bytes, 100);
        EXPECT_TRUE(status == Status::bad_table || status == Status::bad_block) << c.name;
    }
}

TEST(LhaHostile, CutPackedDataIsTruncated) {
    const Bytes data = arc::test::text_data(50000, 4);
    Bytes packed;
    lha::encode_buffer(Method::lh5, data, packed);
    for (std::size_t keep :
         {std::size_t{0}, std::size_t{1}, packed.size() / 2, packed.size() - 8}) {
        const Bytes cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(keep));
        EXPECT_NE(unpack(Method::lh5, cut, data.size()), Status::ok) << keep;
    }
    const Bytes stored_cut(data.begin(), data.begin() + 100);
    EXPECT_EQ(unpack(Method::lh0, stored_cut, data.size()), Status::truncated);
}

TEST(LhaHostile, FlippedBitsNeverEscape) {
    const Bytes data = arc::test::binary_data(30000, 6);
    for (Method method : {Method::lh4, Method::lh5, Method::lh6, Method::lh7}) {
        Bytes packed;
        lha::encode_buffer(method, data, packed);
        for (std::size_t at = 0; at < packed.size(); at += 97) {
            Bytes damaged = packed;
            damaged[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
            Bytes out;
            lha::decode_buffer(method, damaged, data.size(), out);
            EXPECT_LE(out.size(), data.size());
        }
    }
}

TEST(LhaHostile, DamagedArchivesEndTheWalk) {
    const Bytes archive =
        lha::test::make_archive({{"a.txt", arc::test::text_data(5000, 1), Method::lh5, 0},
                                 {"b.bin", arc::test::binary_data(5000, 2), Method::lh5, 2}});
    // Cut anywhere: the walk ends early, never with all members intact.
    for (std::size_t keep = 0; keep + 1 < archive.size(); keep += 7) {
        const Bytes cut(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(keep));
        const auto read = lha::test::read_archive(cut);
        std::size_t intact = 0;
        for (const auto& member : read.members)
            if (member.status == Status::ok && member.crc_ok) ++intact;
        EXPECT_LT(intact, 2u) << keep;
    }
    // A wrong header checksum.
    Bytes bad_checksum = archive;
    bad_checksum[1] ^= 1;
    EXPECT_EQ(lha::test::read_archive(bad_checksum).end, lha::HeaderStatus::bad_checksum);
    // A wrong data CRC: the header's CRC field of the first member.
    Bytes bad_crc = archive;
    const std::size_t crc_at = 22 + 5;  // after the name "a.txt"
    bad_crc[crc_at] ^= 1;
    std::uint8_t sum = 0;  // keep the header checksum right
    for (std::size_t i = 2; i < std::size_t{bad_crc[0]} + 2; ++i)
        sum = static_cast<std::uint8_t>(sum + bad_crc[i]);
    bad_crc[1] = sum;
    const auto read = lha::test::read_archive(bad_crc);
    ASSERT_FALSE(read.members.empty());
    EXPECT_EQ(read.members[0].status, Status::ok);
    EXPECT_FALSE(read.members[0].crc_ok);
}

}  // namespace
