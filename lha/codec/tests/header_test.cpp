// Member headers written and read back at every level.
#include <gtest/gtest.h>

#include "lha/header.h"
#include "lha/stream.h"

namespace {

// Builds a header with fixed field values at the given level. The tests compare what is read back
// against these same constants, so a change here must be matched in their expectations.
lha::MemberHeader sample(int level, std::string directory, std::string name) {
    lha::MemberHeader header;
    header.level = level;
    header.method = "-lh5-";
    header.packed_size = 1234;
    header.original_size = 56789;
    header.dos_datetime = 0x5A8D6D20;
    header.unix_time = 1700000000;
    header.directory = std::move(directory);
    header.name = std::move(name);
    header.crc = 0xBEEF;
    return header;
}

// Reads one header from exactly these bytes. When the header is accepted, the source must also be
// fully used, so a header that reads fewer bytes than write_header produced fails the test.
lha::HeaderResult read_back(const std::vector<std::uint8_t>& bytes) {
    lha::MemorySource source(bytes);
    lha::HeaderResult result = lha::read_header(source);
    if (result.status == lha::HeaderStatus::member) {
        EXPECT_EQ(source.remaining(), 0u);
    }
    return result;
}

TEST(LhaHeader, EveryLevelReadsBackItsFields) {
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        // The directory goes into its own field at every level. path() must give the joined path
        // at every level, but only level 2 is checked for keeping the directory apart.
        const lha::MemberHeader written = sample(level, "docs/sub/", "read me.txt");
        const std::vector<std::uint8_t> bytes = lha::write_header(written);
        ASSERT_FALSE(bytes.empty());
        const lha::HeaderResult result = read_back(bytes);
        ASSERT_EQ(result.status, lha::HeaderStatus::member);
        const lha::MemberHeader& read = result.header;
        EXPECT_EQ(read.level, level);
        EXPECT_EQ(read.method, "-lh5-");
        EXPECT_EQ(read.packed_size, 1234u);
        EXPECT_EQ(read.original_size, 56789u);
        EXPECT_EQ(read.crc, 0xBEEF);
        EXPECT_EQ(read.path(), "docs/sub/read me.txt");
        // header_size has to count every byte write_header produced, whatever the level.
        EXPECT_EQ(read.header_size, bytes.size());
        // Only level 2 is checked for the Unix time and the separate directory; levels 0 and 1 are
        // checked for the DOS stamp instead.
        if (level == 2) {
            EXPECT_EQ(read.directory, "docs/sub/");
            EXPECT_EQ(read.unix_time, 1700000000);
        } else {
            EXPECT_EQ(read.dos_datetime, 0x5A8D6D20u);
        }
    }
}

TEST(LhaHeader, LevelTwoSizeNeverStartsWithTheEndMark) {
    // Names of every length: the header's low size byte is never 0.
    for (std::size_t length = 1; length < 600; ++length) {
        // The directory is empty, so the name length alone sets the header size, stepping through
        // every low size byte value.
        const auto bytes = lha::write_header(sample(2, "", std::string(length, 'n')));
        ASSERT_FALSE(bytes.empty());
        // A leading 0 byte is read as the end mark (see EndMarkAndEmptyInput), so a header
        // starting with one would end the walk instead of being read.
        ASSERT_NE(bytes[0], 0) << length;
        ASSERT_EQ(read_back(bytes).status, lha::HeaderStatus::member) << length;
    }
}

TEST(LhaHeader, NamesTooLongForOneSizeByteAreRefused) {
    // A 240-byte name makes levels 0 and 1 refuse by returning an empty vector, while level 2
    // still writes the header.
    EXPECT_TRUE(lha::write_header(sample(0, "", std::string(240, 'n'))).empty());
    EXPECT_TRUE(lha::write_header(sample(1, "", std::string(240, 'n'))).empty());
    EXPECT_FALSE(lha::write_header(sample(2, "", std::string(240, 'n'))).empty());
}

TEST(LhaHeader, EveryChangedByteIsNoticed) {
    // Any single changed byte of a level 0 or 2 header's checked part fails
    // its checksum or CRC (or its size check); none is read as valid.
    for (int level : {0, 2}) {
        const auto bytes = lha::write_header(sample(level, "d/", "name.txt"));
        // The loop starts after the leading bytes it does not alter: byte 0 at level 0, bytes 0
        // and 1 at level 2.
        const std::size_t first_checked = level == 2 ? 2 : 1;
        for (std::size_t at = first_checked; at < bytes.size(); ++at) {
            // The type byte of the CRC extension: a header without one is
            // valid, and its other extensions still read.
            if (level == 2 && at == 26) continue;
            auto damaged = bytes;
            // Flips bit 4 of one byte at a time on a fresh copy, so each run tests exactly one
            // damaged byte.
            damaged[at] ^= 0x10;
            const lha::HeaderStatus status = read_back(damaged).status;
            EXPECT_NE(status, lha::HeaderStatus::member) << "level " << level << " byte " << at;
        }
    }
}

TEST(LhaHeader, EndMarkAndEmptyInput) {
    const std::vector<std::uint8_t> end{0};
    // A single 0 byte and no bytes at all both read as the end of the archive, not as an error.
    EXPECT_EQ(read_back(end).status, lha::HeaderStatus::end);
    EXPECT_EQ(read_back({}).status, lha::HeaderStatus::end);
}

}  // namespace
