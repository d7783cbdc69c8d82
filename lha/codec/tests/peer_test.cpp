// Archives of ours read by lhasa, and packing sizes against jlha.
#include <gtest/gtest.h>

#include <filesystem>

#include "lha/encode.h"
#include "lha_archive.h"
#include "peer_program.h"

namespace {

using arc::test::Bytes;
using lha::Method;

// The fixture runs its tests only where lhasa is found; GTEST_SKIP in SetUp skips the test body.
class LhasaPeer : public testing::Test {
protected:
    void SetUp() override {
        lhasa_ = arc::test::find_program("lhasa");
        if (lhasa_.empty()) GTEST_SKIP() << "lhasa is not installed";
    }
    std::filesystem::path lhasa_;
    arc::test::ScratchDirectory scratch_;
};

TEST_F(LhasaPeer, TestsAndExtractsEveryMethodAndLevel) {
    std::vector<lha::test::Entry> entries;
    int n = 0;
    // 5 methods times 3 levels give 15 members. Braced initialisation evaluates left to right, so
    // "dir/m0.dat" gets 70001 bytes from seed 1, m1 gets 70002 from seed 2, and so on; every
    // member is above 64 KiB.
    for (Method method : {Method::lh0, Method::lh4, Method::lh5, Method::lh6, Method::lh7})
        for (int level : {0, 1, 2})
            entries.push_back({"dir/m" + std::to_string(n++) + ".dat",
                               arc::test::text_data(70000 + static_cast<std::size_t>(n), n), method,
                               level});
    // Covers the edge cases of an empty member and a one-byte member.
    entries.push_back({"empty.txt", {}, Method::lh5, 2});
    entries.push_back({"one.txt", {'x'}, Method::lh5, 2});
    const auto archive_path = scratch_.path() / "ours.lzh";
    arc::test::write_file(archive_path, lha::test::make_archive(entries));

    // The "t" command tests the archive; exit code 0 means lhasa accepted every member.
    EXPECT_EQ(arc::test::run_program({lhasa_.string(), "t", archive_path.string()}, scratch_.path())
                  .exit_code,
              0);
    const auto out = scratch_.path() / "out";
    std::filesystem::create_directories(out);
    // Extracts into a separate directory, so the extracted paths, including "dir/" from level 0
    // and 1 names, can be checked one by one.
    ASSERT_EQ(arc::test::run_program({lhasa_.string(), "xq", archive_path.string()}, out).exit_code,
              0);
    for (const auto& entry : entries)
        EXPECT_TRUE(arc::test::read_file(out / entry.path) == entry.data) << entry.path;
}

// The packed size of jlha's -lh5- for `file`, or 0 when it cannot be run.
std::uint64_t jlha_packed_size(const std::filesystem::path& file,
                               const std::filesystem::path& scratch) {
    // Returns 0 in every case where jlha gives no usable archive, and the caller reads 0 as a
    // reason to skip.
    const auto jlha = arc::test::find_program("jlha");
    if (jlha.empty()) return 0;
    // The copy gets a fixed name, so the stored name is the same whichever file is measured.
    std::filesystem::copy_file(file, scratch / "input");
    arc::test::run_program({jlha.string(), "aq", "packed.lzh", "input"}, scratch);
    // The result is read with this codec's own archive reader; only the header's packed size is
    // used, not the decoded data.
    const auto archive = lha::test::read_archive(arc::test::read_file(scratch / "packed.lzh"));
    if (archive.members.size() != 1) return 0;
    return archive.members[0].header.packed_size;
}

TEST(LhaPackingSize, WithinFivePercentOfJlha) {
    for (const char* file : {"/usr/share/common-licenses/GPL-3", "/usr/bin/tar"}) {
        // A file missing on this system is skipped; if both are missing, the test passes without
        // comparing anything.
        if (!std::filesystem::exists(file)) continue;
        arc::test::ScratchDirectory scratch;
        const std::uint64_t theirs = jlha_packed_size(file, scratch.path());
        if (theirs == 0) GTEST_SKIP() << "jlha is not installed";
        Bytes packed;
        const Bytes data = arc::test::read_file(file);
        lha::encode_buffer(Method::lh5, data, packed);
        // The ratio is ours over jlha's, so values below 1 mean smaller output. It is recorded as
        // a test property and printed as well.
        const double ratio = static_cast<double>(packed.size()) / static_cast<double>(theirs);
        RecordProperty(std::filesystem::path(file).filename().string(), std::to_string(ratio));
        std::printf("%s: ours %zu, jlha %llu, ratio %.4f\n", file, packed.size(),
                    static_cast<unsigned long long>(theirs), ratio);
        EXPECT_LE(ratio, 1.05) << file;
    }
}

}  // namespace
