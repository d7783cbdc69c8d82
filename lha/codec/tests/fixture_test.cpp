// Archives made by jlha, of every method and header level it writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "lha_archive.h"
#include "peer_program.h"

namespace {

using arc::test::Bytes;

// One archive and its members in stored order, each with the path the reader should give and its
// method id.
struct Fixture {
    const char* file;
    std::vector<std::pair<std::string, std::string>> members;  // path, method
};

// Three archives hold the same members at header levels 0, 1 and 2, so each level's path handling
// is checked on a member inside a directory.
const std::vector<Fixture> kFixtures = {
    {"lh5_level0.lzh",
     {{"gpl.txt", "-lh5-"}, {"records.bin", "-lh5-"}, {"sub/inner.txt", "-lh0-"}}},
    {"lh5_level1.lzh",
     {{"gpl.txt", "-lh5-"}, {"records.bin", "-lh5-"}, {"sub/inner.txt", "-lh0-"}}},
    {"lh5_level2.lzh",
     {{"gpl.txt", "-lh5-"}, {"records.bin", "-lh5-"}, {"sub/inner.txt", "-lh0-"}}},
    {"lh6.lzh", {{"gpl.txt", "-lh6-"}, {"records.bin", "-lh6-"}}},
    {"lh7.lzh", {{"gpl.txt", "-lh7-"}, {"records.bin", "-lh7-"}}},
    {"lh0.lzh", {{"gpl.txt", "-lh0-"}, {"records.bin", "-lh0-"}}},
};

// Archives are looked up under LHA_FIXTURE_DIR.
std::filesystem::path fixture_path(const char* file) {
    return std::filesystem::path(LHA_FIXTURE_DIR) / file;
}

TEST(LhaFixtures, MembersUnpackWithTheirCrc) {
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.file);
        const auto archive =
            lha::test::read_archive(arc::test::read_file(fixture_path(fixture.file)));
        // After the last member, the walk must stop at the end mark rather than at a failure.
        EXPECT_EQ(archive.end, lha::HeaderStatus::end);
        ASSERT_EQ(archive.members.size(), fixture.members.size());
        for (std::size_t i = 0; i < archive.members.size(); ++i) {
            const auto& member = archive.members[i];
            EXPECT_EQ(member.header.path(), fixture.members[i].first);
            EXPECT_EQ(member.header.method, fixture.members[i].second);
            EXPECT_EQ(member.status, lha::Status::ok);
            EXPECT_TRUE(member.crc_ok);
            EXPECT_EQ(member.data.size(), member.header.original_size);
        }
    }
}

TEST(LhaFixtures, SameBytesAsTheReferenceDecoder) {
    const auto lhasa = arc::test::find_program("lhasa");
    // The test is skipped, not failed, when the reference decoder program is not on the system.
    if (lhasa.empty()) GTEST_SKIP() << "lhasa is not installed";
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.file);
        arc::test::ScratchDirectory scratch;
        const auto run = arc::test::run_program(
            {lhasa.string(), "xq", fixture_path(fixture.file).string()}, scratch.path());
        ASSERT_EQ(run.exit_code, 0);
        const auto archive =
            lha::test::read_archive(arc::test::read_file(fixture_path(fixture.file)));
        // Each member's bytes from this reader must equal the file the reference decoder wrote at
        // the same path.
        for (const auto& member : archive.members)
            EXPECT_TRUE(arc::test::read_file(scratch.path() / member.header.path()) == member.data)
                << member.header.path();
    }
}

}  // namespace
