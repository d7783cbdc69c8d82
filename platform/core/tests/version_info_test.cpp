/*
 * Tests GetFileVersionInfoSize, GetFileVersionInfo and VerQueryValue on ELF files built by the
 * fixture, where the version block lives in a section named ".tolvane_version", and tests
 * read_elf_section directly. read_block and query_text follow the order the calls need: size, then
 * read into a buffer of that size, then query. The cases cover a good block, files without a
 * usable block, every truncation, damaged ELF header fields, the extended section count kept in
 * section 0, and queries that must stay inside the caller's buffer.
 */
#include "platform/version_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "elf_fixture.h"
#include "platform/elf_section.h"

using namespace platform;
using fixture::Bytes;

namespace {

const std::vector<std::pair<std::string, std::string>> kStrings = {
    {"ProductName", "TOLVANE"}, {"ProductVersion", "2.0"}, {"LegalCopyright", "(C) us"}};

// A 40-byte .text section comes first, so the version section is not the first one after the null
// section.
std::string version_file(const std::string& name, const Bytes& block) {
    return fixture::write_file(
        name, fixture::elf_file({{".text", Bytes(40, 0x90)}, {".tolvane_version", block}}));
}

Bytes read_block(const std::string& path) {
    const DWORD size = GetFileVersionInfoSize(path.c_str());
    Bytes block(size);
    // A size of zero or a failed read both give an empty block, which query_text reports as
    // absent.
    if (size == 0 || !GetFileVersionInfo(path.c_str(), size, block.data())) return {};
    return block;
}

std::string query_text(Bytes& block, const char* sub_block) {
    void* value = nullptr;
    UINT length = 0;
    if (block.empty() || !VerQueryValue(block.data(), sub_block, &value, &length))
        return "<absent>";
    // The value is taken as zero-terminated text lying inside the block.
    return static_cast<const char*>(value);
}

}  // namespace

TEST(VersionInfo, ReadsTheBlockAndAnswersTheQueries) {
    const Bytes original = fixture::version_block(kStrings);
    const std::string path = version_file("version_ok.elf", original);
    // The size must match the block exactly, with no padding.
    ASSERT_EQ(GetFileVersionInfoSize(path.c_str()), original.size());
    Bytes block = read_block(path);
    EXPECT_EQ(block, original);

    EXPECT_EQ(query_text(block, "\\StringFileInfo\\040904e4\\ProductName"), "TOLVANE");
    // An upper-case language code and a lower-case key still match, so lookups ignore case.
    EXPECT_EQ(query_text(block, "\\StringFileInfo\\040904E4\\productversion"), "2.0");
    EXPECT_EQ(query_text(block, "\\StringFileInfo\\040904e4\\SpecialBuild"), "<absent>");
    EXPECT_EQ(query_text(block, "\\StringFileInfo\\04070000\\ProductName"), "<absent>");

    void* value = nullptr;
    UINT length = 0;
    // The root path "\\" gives the fixed-size structure: 52 bytes, starting with its signature.
    ASSERT_TRUE(VerQueryValue(block.data(), "\\", &value, &length));
    EXPECT_EQ(length, 52u);
    std::uint32_t signature;
    std::memcpy(&signature, value, 4);
    EXPECT_EQ(signature, 0xFEEF04BDu);
    ASSERT_TRUE(VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    // The single translation entry is 4 bytes, compared byte for byte.
    EXPECT_EQ(std::memcmp(value, "\x09\x04\xE4\x04", 4), 0);
    // The pointer lies inside the caller's block.
    EXPECT_GE(static_cast<std::uint8_t*>(value), block.data());
    EXPECT_LE(static_cast<std::uint8_t*>(value) + length, block.data() + block.size());
}

TEST(VersionInfo, FilesWithoutAReadableBlockHaveSizeZero) {
    const Bytes good = fixture::version_block(kStrings);
    Bytes wrong_root = good;
    wrong_root[6] = 'X';  // "XS_VERSION_INFO"
    Bytes too_long = good;
    // The first two bytes hold the root's length; claiming 4 bytes more than exist must be
    // refused, as must a length of 5.
    fixture::put(too_long, 0, good.size() + 4, 2);
    Bytes too_short = good;
    fixture::put(too_short, 0, 5, 2);
    struct Case {
        const char* name;
        Bytes file;
    };
    // The third element of a section sets its type; in the nobits case the section holds no bytes
    // in the file.
    const Case cases[] = {
        {"text.txt", Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"empty", Bytes{}},
        {"no_section.elf", fixture::elf_file({{".text", Bytes(16, 0)}})},
        {"other_name.elf", fixture::elf_file({{".tolvane_versio", good}})},
        {"nobits.elf", fixture::elf_file({{".tolvane_version", good, 8}})},
        {"wrong_root.elf", fixture::elf_file({{".tolvane_version", wrong_root}})},
        {"root_too_long.elf", fixture::elf_file({{".tolvane_version", too_long}})},
        {"root_too_short.elf", fixture::elf_file({{".tolvane_version", too_short}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFileVersionInfoSize(fixture::write_file(c.name, c.file).c_str()), 0u)
            << c.name;
    // A missing file, a directory and a null path all give zero.
    EXPECT_EQ(GetFileVersionInfoSize("/nonexistent/file"), 0u);
    EXPECT_EQ(GetFileVersionInfoSize("/"), 0u);
    EXPECT_EQ(GetFileVersionInfoSize(nullptr), 0u);
}

TEST(VersionInfo, EveryTruncationOfTheFileGivesSizeZero) {
    const Bytes file = fixture::elf_file({{".tolvane_version", fixture::version_block(kStrings)}});
    // Every cut from 0 to one byte short of the full file is written to the same path and must
    // give zero.
    for (std::size_t size = 0; size < file.size(); ++size) {
        const std::string path =
            fixture::write_file("cut.elf", Bytes(file.begin(), file.begin() + size));
        ASSERT_EQ(GetFileVersionInfoSize(path.c_str()), 0u) << size;
    }
}

TEST(VersionInfo, DamagedHeadersAreRefused) {
    const Bytes good = fixture::elf_file({{".tolvane_version", fixture::version_block(kStrings)}});
    // e_shoff is at 0x28 in an ELF64 header; only its low two bytes are read, which is enough for
    // this small file.
    const std::size_t table = good[0x28] | (good[0x29] << 8);
    // Section headers are 64 bytes each and index 0 is the null section, so index 1 is the version
    // section.
    const std::size_t section = table + 64;  // header of .tolvane_version
    struct Case {
        const char* what;
        std::size_t at;
        std::uint64_t value;
        int bytes;
    };
    // Offsets follow ELF64: class and byte order at 4 and 5, header entry size, count and
    // name-table index at 0x3A, 0x3C and 0x3E, and sh_name, sh_offset and sh_size at 0, 24 and 32
    // within a section header.
    const Case cases[] = {
        {"32-bit class", 4, 1, 1},
        {"big-endian", 5, 2, 1},
        {"table far beyond the end", 0x28, 0xFFFFFFFFFFFFFF00ull, 8},
        {"table offset zero", 0x28, 0, 8},
        {"entries too small", 0x3A, 40, 2},
        {"more entries than the file holds", 0x3C, 500, 2},
        {"name table index out of range", 0x3E, 9, 2},
        {"section offset beyond the end", section + 24, 0x7FFFFFFFFFFFFFFFull, 8},
        {"section size wraps around", section + 32, 0xFFFFFFFFFFFFFFF0ull, 8},
        {"section name beyond the names", section, 0xFFFFFFF0u, 4},
    };
    for (const Case& c : cases) {
        Bytes damaged = good;
        fixture::put(damaged, c.at, c.value, c.bytes);
        EXPECT_EQ(GetFileVersionInfoSize(fixture::write_file("bad.elf", damaged).c_str()), 0u)
            << c.what;
    }
}

TEST(VersionInfo, ManySectionsUseTheCountInSectionZero) {
    Bytes file = fixture::elf_file({{".tolvane_version", fixture::version_block(kStrings)}});
    const std::size_t table = file[0x28] | (file[0x29] << 8);
    const std::uint64_t count = file[0x3C];
    fixture::put(file, 0x3C, 0, 2);                // e_shnum 0: the count is in section 0
    fixture::put(file, table + 32, count, 8);      // sh_size of section 0
    fixture::put(file, 0x3E, 0xFFFF, 2);           // the name table index is in section 0
    // Setting sh_link to count - 1 relies on the fixture placing the name table last.
    fixture::put(file, table + 40, count - 1, 4);  // sh_link of section 0
    EXPECT_GT(GetFileVersionInfoSize(fixture::write_file("extended.elf", file).c_str()), 0u);
}

TEST(VersionInfo, QueriesStayInsideTheBlock) {
    const Bytes full = fixture::version_block(kStrings);
    const std::string path = version_file("version_cut.elf", full);
    // A buffer smaller than the block gets a block cut to the buffer: the
    // strings are there, the translation after them is not.
    const std::size_t cut = full.size() - 8;
    // The buffer is 8 bytes short of the full block.
    Bytes block(cut);
    ASSERT_TRUE(GetFileVersionInfo(path.c_str(), static_cast<DWORD>(cut), block.data()));
    EXPECT_EQ(query_text(block, "\\StringFileInfo\\040904e4\\ProductName"), "TOLVANE");
    void* value = nullptr;
    UINT length = 0;
    // The translation lies in the last 8 bytes, so the cut block has none.
    EXPECT_FALSE(VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length));

    // A text value without its terminating zero is not handed out.
    Bytes unterminated = full;
    const std::string needle = "TOLVANE";
    auto it = std::search(unterminated.begin(), unterminated.end(), needle.begin(), needle.end());
    ASSERT_NE(it, unterminated.end());
    // The zero after "TOLVANE" becomes '!', so the text runs on without its terminator.
    it[needle.size()] = '!';
    EXPECT_EQ(query_text(unterminated, "\\StringFileInfo\\040904e4\\ProductName"), "<absent>");

    // A child with a zero length ends the search instead of looping.
    Bytes zero_child = full;
    const std::string child = "StringFileInfo";
    auto at = std::search(zero_child.begin(), zero_child.end(), child.begin(), child.end());
    // A child's 16-bit length sits 6 bytes before its key, after the length, value-length and type
    // fields of two bytes each.
    fixture::put(zero_child, static_cast<std::size_t>(at - zero_child.begin()) - 6, 0, 2);
    EXPECT_EQ(query_text(zero_child, "\\StringFileInfo\\040904e4\\ProductName"), "<absent>");
    // A 4-byte buffer is refused outright.
    EXPECT_FALSE(GetFileVersionInfo(path.c_str(), 4, block.data()));
}

TEST(ElfSection, ReadsTheNamedSectionUpToALimit) {
    const std::string path = fixture::write_file(
        "sections.elf", fixture::elf_file({{".a", Bytes{1, 2, 3}}, {".b", Bytes{4, 5}}}));
    EXPECT_EQ(read_elf_section(path, ".b", 100), (Bytes{4, 5}));
    // A limit equal to the section size is enough, but one byte less fails instead of cutting the
    // section.
    EXPECT_EQ(read_elf_section(path, ".a", 3), (Bytes{1, 2, 3}));
    EXPECT_FALSE(read_elf_section(path, ".a", 2));
    EXPECT_FALSE(read_elf_section(path, ".c", 100));
    // An unknown name and an empty name both give no section.
    EXPECT_FALSE(read_elf_section(path, "", 100));
}
