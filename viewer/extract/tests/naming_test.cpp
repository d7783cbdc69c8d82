// The names of expanded copies, and the expansion in place of the SZDD file.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "expand_if_compressed.h"
#include "extract_fixture.h"
#include "member_folder.h"

namespace {

using extract_test::ReadFile;
using extract_test::SzddOf;
using tolvane::Expansion;

TEST(CompleteExpandedName, OnlyANameOneCharacterShorterIsCompleted) {
    struct Case {
        const char* original;
        const char* expanded;  // as the format gives it
        const char* result;
    };
    const Case cases[] = {
        {"/f/README.TX_", "/f/README.TXT", "/f/README.TXT"},  // restored: as given
        {"/f/SETUP.WR_", "/f/SETUP.WR", "/f/SETUP.WRI"},
        {"/f/HELP.HL_", "/f/HELP.HL", "/f/HELP.HLP"},
        {"/f/DATA.DA_", "/f/DATA.DA", "/f/DATA.TXT"},
        {"/f/NODOT_", "/f/NODOT", "/f/NODOT.TXT"},
        {"/f/A.B.W_", "/f/A.B.W", "/f/A.TXT"},  // the extension starts at the first dot
        {"/f/ONE.W_", "/f/ONE.W", "/f/ONE.TXT"},
        {"/f/EMPTY._", "/f/EMPTY.", "/f/EMPTY.TXT"},
        {"/f/setup.wr_", "/f/setup.wr", "/f/setup.TXT"},        // the entries are upper case
        {"/dir.x/NODOT_", "/dir.x/NODOT", "/dir.x/NODOT.TXT"},  // a folder's dot is no extension
        {"/f/DATA.BIN", "/f/DATA.BIN", "/f/DATA.BIN"},          // unchanged: for the caller
    };
    for (const Case& c : cases)
        EXPECT_EQ(tolvane::CompleteExpandedName(c.original, c.expanded), c.result) << c.original;
}

class ExpandIfCompressedTest : public ::testing::Test {
protected:
    std::string Put(const std::string& name, const std::string& bytes) {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        return names;
    }
    void TearDown() override { tolvane::DeleteMemberCopy(folder + "/x"); }

    std::string folder = tolvane::NewMemberFolder();
};

TEST_F(ExpandIfCompressedTest, NamesByTheRulesAndReplacesTheCompressedFile) {
    const std::string text = "The quick brown fox jumps over the lazy dog.\r\n";
    struct Case {
        const char* name;
        char last_char;
        const char* expected;  // a regular expression for the new file name
    };
    const Case cases[] = {
        {"README.TX_", 'T', "README\\.TXT"},
        {"SETUP.WR_", 0, "SETUP\\.WRI"},
        {"HELP.HL_", 0, "HELP\\.HLP"},
        {"DATA.DA_", 0, "DATA\\.TXT"},
        {"NODOT_", 0, "NODOT\\.TXT"},
        {"DATA.BIN", 0, "LZH[0-9A-F]{4}\\.BIN"},  // the name would not change
        {"CODE.TAR.GZ", 'Z', "LZH[0-9A-F]{4}\\.TAR\\.GZ"},
        {"NOEXT", 0, "LZH[0-9A-F]{4}\\.TMP"},
        {"SLASH.TX_", '/', "LZH[0-9A-F]{4}\\.TX_"},  // a restored separator is not taken
    };
    for (const Case& c : cases) {
        std::string path = Put(c.name, SzddOf(text, c.last_char));
        ASSERT_EQ(tolvane::ExpandIfCompressed(path), Expansion::Expanded) << c.name;
        EXPECT_EQ(path.substr(0, folder.size() + 1), folder + "/") << c.name;
        const std::string name = path.substr(folder.size() + 1);
        EXPECT_TRUE(std::regex_match(name, std::regex(c.expected))) << c.name << " -> " << name;
        EXPECT_EQ(ReadFile(path), text) << c.name;
        EXPECT_EQ(Names(), std::vector<std::string>{name}) << c.name;
        std::filesystem::remove(path);
    }
}

TEST_F(ExpandIfCompressedTest, OtherFilesKeepTheirNamesAndDamagedOnesFail) {
    const std::string plain =
        "SZDD is the name of a format.\n";  // the magic's first four bytes only
    std::string path = Put("NOTES.TX_", plain);
    EXPECT_EQ(tolvane::ExpandIfCompressed(path), Expansion::NotCompressed);
    EXPECT_EQ(path, folder + "/NOTES.TX_");
    EXPECT_EQ(ReadFile(path), plain);
    std::filesystem::remove(path);

    std::string missing = folder + "/MISSING.TX_";
    EXPECT_EQ(tolvane::ExpandIfCompressed(missing), Expansion::NotCompressed);

    const std::string whole = SzddOf("a member cut short", 'T');
    path = Put("CUT.TX_", whole.substr(0, whole.size() - 4));
    EXPECT_EQ(tolvane::ExpandIfCompressed(path), Expansion::Failed);
    EXPECT_EQ(path, folder + "/CUT.TX_");
    EXPECT_EQ(Names(), std::vector<std::string>{"CUT.TX_"});
}

TEST(MemberFileName, OnlyTheLastComponent) {
    EXPECT_EQ(tolvane::MemberFileName("README.TXT"), "README.TXT");
    EXPECT_EQ(tolvane::MemberFileName("../../etc/passwd"), "passwd");
    EXPECT_EQ(tolvane::MemberFileName("DOCS\\..\\..\\EVIL.TXT"), "EVIL.TXT");
    EXPECT_EQ(tolvane::MemberFileName(".."), "");
    EXPECT_EQ(tolvane::MemberFileName("a/."), "");
    EXPECT_EQ(tolvane::MemberFileName("dir/"), "");
}

}  // namespace
