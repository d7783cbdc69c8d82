// The names of expanded copies, and the expansion in place of the SZDD file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>

#include "expand_if_compressed.h"
#include "extract_fixture.h"
#include "member_folder.h"
#include "platform/process.h"
#include "platform/ui/association.h"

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
        // A '_' appended to a whole extension: nothing was dropped.
        {"/f/SETUP.WRI_", "/f/SETUP.WRI", "/f/SETUP.WRI"},
        {"/f/DATA.DAT_", "/f/DATA.DAT", "/f/DATA.DAT"},
        {"/f/A.TAR.GZIP_", "/f/A.TAR.GZIP", "/f/A.TAR.GZIP"},
        {"/f/A.TAR.GZ_", "/f/A.TAR.GZ", "/f/A.TXT"},  // the last extension decides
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

// Compressed copies made by Debian's "mscompress". It names its output after
// the whole input name with a '_' appended (README.TXT -> README.TXT_), keeps
// the input, refuses a name that already ends in '_', and stores no last
// character (the header's byte 9 is 0). Names with the extension's last
// character replaced (README.TX_) are its output renamed; a restored last
// character is that byte set afterwards.
class MscompressNamingTest : public ExpandIfCompressedTest {
protected:
    void SetUp() override {
        const std::optional<std::string> found = platform::ui::find_program("mscompress");
        if (!found) GTEST_SKIP() << "mscompress is not installed: no SZDD files of a real packer";
        program = *found;
    }

    // Compresses `name` in the folder; the path of mscompress's output.
    std::string Compress(const std::string& name) {
        int error = 0;
        std::unique_ptr<platform::Process> run =
            platform::Process::start({program, name}, folder, -1, error);
        EXPECT_NE(run, nullptr) << "mscompress does not start: errno " << error;
        if (!run) return {};
        EXPECT_TRUE(run->wait(10000)) << "mscompress " << name << " does not end";
        EXPECT_EQ(run->exit_code(), std::optional<unsigned>(0)) << "mscompress " << name;
        return folder + "/" + name + "_";
    }

    std::string program;
};

// About 12 KiB: blanks at the start (the format's ring starts filled with
// them), repeats near and more than 4 KiB apart, and every byte value.
std::string PackerSample() {
    std::string text = "        indented start\r\n";
    for (int line = 0; line < 300; ++line)
        text += "Line " + std::to_string(line) + ": the same words again and again.\r\n";
    for (int byte = 0; byte < 256; ++byte) text.push_back(static_cast<char>(byte));
    return text + "        indented start\r\n";
}

TEST_F(MscompressNamingTest, ExpandsTheCopiesUnderTheNamesOfTheRules) {
    struct Case {
        const char* source;    // the file given to mscompress
        const char* renamed;   // its output renamed to this; "": as mscompress named it
        char last_char;        // put into the header; 0: as mscompress left it
        const char* expected;  // a regular expression for the expanded file's name
    };
    const Case cases[] = {
        {"DATA.DAT", "DATA.DA_", 'T', "DATA\\.DAT"},        // the restored last character
        {"README.TXT", "README.TX_", 'T', "README\\.TXT"},  // likewise
        {"SETUP.WRI", "SETUP.WR_", 0, "SETUP\\.WRI"},       // completed from WRI
        {"HELP.HLP", "HELP.HL_", 0, "HELP\\.HLP"},          // completed from HLP
        {"DATA.DAT", "DATA.DA_", 0, "DATA\\.TXT"},          // any other extension: TXT
        {"README.TX", "", 0, "README\\.TXT"},               // README.TX_ -> README.TX -> TXT
        {"README.TXT", "", 0, "README\\.TXT"},              // README.TXT_: whole without '_'
        {"SETUP.WRI", "", 0, "SETUP\\.WRI"},                // ... not SETUP.WRII
        {"DATA.DAT", "", 0, "DATA\\.DAT"},
        {"NODOT", "", 0, "NODOT\\.TXT"},                      // NODOT_: no dot, ".TXT" added
        {"DATA.BIN", "DATA.BIN", 0, "LZH[0-9A-F]{4}\\.BIN"},  // the name would not change
        {"NOEXT", "NOEXT", 0, "LZH[0-9A-F]{4}\\.TMP"},        // ... and has no extension
    };
    const std::string text = PackerSample();
    for (const Case& c : cases) {
        const std::string source = Put(c.source, text);
        std::string path = Compress(c.source);
        ASSERT_TRUE(std::filesystem::exists(path)) << c.source << ": no " << path;
        const std::string packed = ReadFile(path);
        ASSERT_GT(packed.size(), 14u) << c.source;
        ASSERT_EQ(packed.substr(0, 9), std::string("SZDD\x88\xF0\x27\x33") + 'A') << c.source;
        ASSERT_EQ(packed[9], '\0') << c.source << ": mscompress now stores a last character";
        ASSERT_LT(packed.size(), text.size()) << c.source << ": nothing was compressed";
        std::filesystem::remove(source);
        if (*c.renamed) {
            const std::string renamed = folder + "/" + c.renamed;
            std::filesystem::rename(path, renamed);
            path = renamed;
        }
        if (c.last_char) {
            std::fstream header(path, std::ios::binary | std::ios::in | std::ios::out);
            header.seekp(9);
            header.put(c.last_char);
        }

        ASSERT_EQ(tolvane::ExpandIfCompressed(path), Expansion::Expanded) << c.source;
        ASSERT_EQ(path.substr(0, folder.size() + 1), folder + "/") << c.source;
        const std::string name = path.substr(folder.size() + 1);
        EXPECT_TRUE(std::regex_match(name, std::regex(c.expected)))
            << c.source << " as " << (*c.renamed ? c.renamed : "its own name") << " -> " << name;
        EXPECT_EQ(ReadFile(path), text) << c.source;
        EXPECT_EQ(Names(), std::vector<std::string>{name}) << c.source << ": the SZDD file stays";
        std::filesystem::remove(path);
    }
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
