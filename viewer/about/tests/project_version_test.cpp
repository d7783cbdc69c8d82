/*
 * Checks ProjectRCVersion against the test program's own version resource, against files with no
 * usable version data, and against a block whose first translation is German. The helpers turn
 * each of the four queries into a string, with "absent" for a failed one, so a whole file's
 * answers compare at once. Files are made by the ELF fixture and written to disk before being
 * read.
 */
#include "project_version.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "elf_fixture.h"
#include "tolvane32_resources.h"

using fixture::Bytes;

namespace {

struct Answers {
    std::string name, version, copyright, special;
};

using Query = bool (ProjectRCVersion::*)(const char*&) const;

std::string answer(const ProjectRCVersion& v, Query query) {
    const char* value = nullptr;
    // value is read only when the query succeeds.
    return (v.*query)(value) ? value : "absent";
}

Answers ask(const ProjectRCVersion& v) {
    return {answer(v, &ProjectRCVersion::GetProductName),
            answer(v, &ProjectRCVersion::GetProductVersion),
            answer(v, &ProjectRCVersion::GetCopyright),
            answer(v, &ProjectRCVersion::GetSpecialBuild)};
}

// Same "%08x" format as the sub-block path, so the expected strings match what the lookups use.
std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

}  // namespace

TEST(ProjectRCVersion, TheProgramsOwnVersionResource) {
    // This test links the viewer's resources, and with them the version
    // resource, into its own file.
    ASSERT_GT(resources::tolvane32.strings.count, 0u);
    const ProjectRCVersion version("/proc/self/exe");
    ASSERT_TRUE(version.has_version_data());
    ASSERT_TRUE(version.translation());
    // Language 0409, code page 04E4.
    EXPECT_EQ(hex(*version.translation()), "040904e4");
    const Answers a = ask(version);
    EXPECT_EQ(a.name, "TOLVANE");
    EXPECT_EQ(a.version, "2.0");
    EXPECT_EQ(a.copyright, "Copyright (C) 2026 The tolvane developers");
    // The program's resource has no SpecialBuild.
    EXPECT_EQ(a.special, "absent");
}

TEST(ProjectRCVersion, EverythingAbsentWithoutUsableVersionData) {
    const Bytes block = fixture::version_block({{"ProductName", "X"}, {"ProductVersion", "1"}});
    const Bytes with_section = fixture::elf_file({{".tolvane_version", block}});
    struct Case {
        const char* what;
        Bytes file;
    };
    // Truncation drops the last 10 bytes; the false argument builds a block without a translation
    // table.
    const Case cases[] = {
        {"no section", fixture::elf_file({{".data", Bytes(32, 1)}})},
        {"truncated ELF", Bytes(with_section.begin(), with_section.end() - 10)},
        {"no translation table",
         fixture::elf_file(
             {{".tolvane_version", fixture::version_block({{"ProductName", "X"}}, false)}})},
        {"not ELF", Bytes{'M', 'Z', 0, 0}},
    };
    for (const Case& c : cases) {
        const ProjectRCVersion version(fixture::write_file("version_case", c.file));
        EXPECT_FALSE(version.has_version_data()) << c.what;
        EXPECT_FALSE(version.translation()) << c.what;
        const Answers a = ask(version);
        EXPECT_EQ(a.name + a.version + a.copyright + a.special, "absentabsentabsentabsent")
            << c.what;
    }
    // The same block with its section intact answers.
    const ProjectRCVersion intact(fixture::write_file("version_case", with_section));
    EXPECT_EQ(ask(intact).name, "X");
    EXPECT_EQ(ask(ProjectRCVersion("/nonexistent")).name, "absent");
}

TEST(ProjectRCVersion, UsesTheFirstTranslation) {
    // A block whose strings stand under German (0407, 04E4): only that
    // block is seen.
    fixture::Node table{"040704E4", {}, true, {fixture::text_node("ProductName", "Deutsch")}};
    fixture::Node root{
        "VS_VERSION_INFO",
        Bytes(52, 0),
        false,
        {fixture::Node{"StringFileInfo", {}, true, {table}},
         fixture::Node{
             "VarFileInfo",
             {},
             true,
             {fixture::Node{
                 "Translation", {0x07, 0x04, 0xE4, 0x04, 0x09, 0x04, 0xE4, 0x04}, false, {}}}}}};
    const ProjectRCVersion version(
        fixture::write_file("german.elf", fixture::elf_file({{".tolvane_version", root.bytes()}})));
    ASSERT_TRUE(version.translation());
    EXPECT_EQ(hex(*version.translation()), "040704e4");
    EXPECT_EQ(ask(version).name, "Deutsch");
}
