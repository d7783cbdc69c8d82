// Documents of archive members: extraction of real ARC archives (made by
// the ARC module), the copies' names and folders, titles, and when the
// copies go.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "extract_fixture.h"
#include "extract_to_temp.h"
#include "file_document.h"
#include "member_folder.h"
#include "platform/framework/file_document.h"

namespace {

using extract_test::FilesInMemberFolders;
using extract_test::MakeArc;
using extract_test::MemberFolderCount;
using extract_test::ProcessFolder;
using extract_test::ReadFile;
using extract_test::SzddOf;

// Every member holds these bytes or expands to them, so each test compares a copy's content with
// this one string.
const std::string kText = "Line one of the member.\r\nLine two.\r\n";

// Each test gets a fresh ARC archive at `archive` and a parent document opened on it; member
// documents are created as children of that parent.
class MemberDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared here so that the check for message boxes at the end of a test sees only the
        // boxes shown during that test.
        recorded_boxes->clear();
        // README.TX_ stores 'T' as its missing character, while the other SZDD members store 0 and
        // get their names from the rules. PACKED.BIN is compressed under a name that expansion
        // would not change, and PLAIN.TXT is not compressed at all. CUT.TX_ keeps 20 bytes: the
        // 14-byte header, one flag byte and five literals of the text.
        MakeArc(dir, archive,
                {{"README.TX_", SzddOf(kText, 'T')},
                 {"SETUP.WR_", SzddOf(kText, 0)},
                 {"HELP.HL_", SzddOf(kText, 0)},
                 {"DATA.DA_", SzddOf(kText, 0)},
                 {"NODOT_", SzddOf(kText, 0)},
                 {"PACKED.BIN", SzddOf(kText, 0)},
                 {"PLAIN.TXT", kText},
                 {"CUT.TX_", SzddOf(kText, 'T').substr(0, 20)}});
        // The parent's document path is the archive file, and each member document reads the
        // archive from its parent.
        parent = std::make_unique<TFileDocument>();
        parent->SetDocPath(archive.c_str());
    }
    void TearDown() override {
        parent.reset();  // its member documents with it
        // Runs after every document is gone, so each test also proves that it left no copy and no
        // member folder behind.
        EXPECT_TRUE(FilesInMemberFolders().empty());
        EXPECT_EQ(MemberFolderCount(), 0);
    }

    // A member document of the archive, opened for `member`.
    template <class Doc = TLZHFileDocument>
    Doc* OpenMember(const std::string& member, bool* opened = nullptr) {
        Doc* doc = new Doc(parent.get());
        doc->SetDocPath(member.c_str());
        // The result goes out through `opened` instead of the return value, so a document whose
        // open failed can still be inspected and destroyed.
        const bool ok = doc->Open(ofRead, member.c_str());
        if (opened) *opened = ok;
        return doc;
    }

    static std::string NameOf(const std::string& path) {
        return std::filesystem::path(path).filename().string();
    }
    // Applied twice to a copy's path, this gives the process folder, because each copy lies in its
    // own member folder inside it.
    static std::string FolderOf(const std::string& path) {
        return std::filesystem::path(path).parent_path().string();
    }

    TestDir dir;
    std::string archive = dir.path() + "SAMPLE.ARC";
    std::unique_ptr<TFileDocument> parent;
};

TEST_F(MemberDocumentTest, CopiesAreNamedByTheExpansionRulesAndTitledByTheMember) {
    struct Case {
        const char* member;
        const char* copy;  // empty: an LZH name with the member's extension
    };
    const Case cases[] = {
        {"README.TX_", "README.TXT"}, {"SETUP.WR_", "SETUP.WRI"}, {"HELP.HL_", "HELP.HLP"},
        {"DATA.DA_", "DATA.TXT"},     {"NODOT_", "NODOT.TXT"},    {"PACKED.BIN", ""},
        {"PLAIN.TXT", "PLAIN.TXT"},
    };
    for (const Case& c : cases) {
        bool opened = false;
        TLZHFileDocument* doc = OpenMember(c.member, &opened);
        ASSERT_TRUE(opened) << c.member;
        const std::string copy = doc->GetTempPath();
        // An empty expected name means PACKED.BIN, whose name would not change on expansion, so
        // its copy gets a generated LZH name that keeps the .BIN extension.
        if (*c.copy) {
            EXPECT_EQ(NameOf(copy), c.copy) << c.member;
        } else {
            EXPECT_TRUE(NameOf(copy).starts_with("LZH")) << copy;
            EXPECT_TRUE(NameOf(copy).ends_with(".BIN")) << copy;
        }
        EXPECT_EQ(FolderOf(FolderOf(copy)), ProcessFolder()) << c.member;
        EXPECT_EQ(ReadFile(copy), kText) << c.member;
        // After the open, the document path points at the copy, while the title still names the
        // member and the archive.
        EXPECT_EQ(doc->GetDocPath(), copy) << c.member;
        EXPECT_EQ(doc->GetTitle(), std::string(c.member) + " in SAMPLE.ARC");
        // Exactly one file remains, so the SZDD file extracted from the archive was replaced by
        // its expanded copy rather than kept beside it.
        EXPECT_EQ(FilesInMemberFolders().size(), 1u) << "the SZDD file is gone: " << c.member;

        // Close deletes the copy and its member folder, and it empties the temporary path.
        EXPECT_TRUE(doc->Close());
        EXPECT_FALSE(std::filesystem::exists(copy)) << c.member;
        EXPECT_FALSE(std::filesystem::exists(FolderOf(copy))) << c.member;
        EXPECT_TRUE(doc->GetTempPath().empty());
        TDocument::Destroy(doc);
    }
    // Successful opens must not show any message box.
    EXPECT_TRUE(recorded_boxes->empty());
}

// MISSING.TXT is not in the archive, so its extraction fails. CUT.TX_ is extracted but cannot be
// expanded.
TEST_F(MemberDocumentTest, AFailedExtractionOrExpansionFailsTheOpenAndLeavesNothing) {
    for (const char* member : {"MISSING.TXT", "CUT.TX_"}) {
        // Starts as true, so the check below proves that Open wrote false.
        bool opened = true;
        TLZHFileDocument* doc = OpenMember(member, &opened);
        EXPECT_FALSE(opened) << member;
        // The title is set even when the open fails.
        EXPECT_EQ(doc->GetTitle(), std::string(member) + " in SAMPLE.ARC");
        EXPECT_TRUE(doc->GetTempPath().empty()) << member;
        EXPECT_TRUE(FilesInMemberFolders().empty()) << member;
        EXPECT_EQ(MemberFolderCount(), 0) << member;
        TDocument::Destroy(doc);
    }
}

TEST_F(MemberDocumentTest, TwoDocumentsOfOneMemberHaveTwoCopies) {
    // Closed first-opened first, and the other way round.
    for (const bool first_goes_first : {true, false}) {
        TLZHFileDocument* first = OpenMember("README.TX_");
        TLZHFileDocument* second = OpenMember("README.TX_");
        ASSERT_FALSE(first->GetTempPath().empty());
        ASSERT_FALSE(second->GetTempPath().empty());
        // The two copies have different paths but the same name, so each lies in a member folder
        // of its own.
        EXPECT_NE(first->GetTempPath(), second->GetTempPath());
        EXPECT_EQ(NameOf(first->GetTempPath()), NameOf(second->GetTempPath()));

        TLZHFileDocument* going = first_goes_first ? first : second;
        TLZHFileDocument* staying = first_goes_first ? second : first;
        // The path is saved before the other document goes, to show that destroying one document
        // leaves the other's copy intact.
        const std::string kept = staying->GetTempPath();
        EXPECT_TRUE(going->Close());
        TDocument::Destroy(going);
        EXPECT_EQ(ReadFile(kept), kText) << first_goes_first;
        EXPECT_EQ(staying->GetTempPath(), kept);
        // This document is destroyed without Close, yet the check below shows that its copy is
        // deleted all the same.
        TDocument::Destroy(staying);
        EXPECT_FALSE(std::filesystem::exists(kept));
    }
}

TEST_F(MemberDocumentTest, OpeningAgainReplacesTheCopy) {
    TLZHFileDocument* doc = OpenMember("README.TX_");
    const std::string old_copy = doc->GetTempPath();
    // Opening again replaces the copy: a new copy is made in a new folder, the old folder goes,
    // and only one file remains.
    ASSERT_TRUE(doc->Open(ofRead));  // no path: the same member again
    EXPECT_NE(doc->GetTempPath(), old_copy);
    EXPECT_EQ(ReadFile(doc->GetTempPath()), kText);
    EXPECT_FALSE(std::filesystem::exists(FolderOf(old_copy)));
    EXPECT_EQ(doc->GetTitle(), "README.TX_ in SAMPLE.ARC");
    EXPECT_EQ(FilesInMemberFolders().size(), 1u);
    TDocument::Destroy(doc);
}

// A derived document whose Close does nothing of the base's.
class KeepingCloseDocument : public TLZHFileDocument {
public:
    using TLZHFileDocument::TLZHFileDocument;
    // Returns true without calling the base Close, so the copy outlives Close and only Destroy
    // removes it.
    bool Close() override { return true; }
};

TEST_F(MemberDocumentTest, DestroyingDeletesTheCopyWhateverADerivedCloseDoes) {
    KeepingCloseDocument* doc = OpenMember<KeepingCloseDocument>("PLAIN.TXT");
    const std::string copy = doc->GetTempPath();
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_TRUE(doc->Close());
    EXPECT_TRUE(std::filesystem::exists(copy));
    TDocument::Destroy(doc);
    EXPECT_FALSE(std::filesystem::exists(copy));
}

// Without a parent there is no extraction or expansion: the document keeps the given path, takes
// its title from the file name, has no temporary path, and leaves the file in place after Close.
TEST_F(MemberDocumentTest, WithoutAParentAFileIsOpenedAsItIs) {
    const std::string path = dir.file("LOOSE.TX_", SzddOf(kText, 'T'));
    TLZHFileDocument doc;
    doc.SetDocPath(path.c_str());
    ASSERT_TRUE(doc.Open(ofRead, path.c_str()));
    EXPECT_EQ(doc.GetDocPath(), path);
    EXPECT_EQ(doc.GetTitle(), "LOOSE.TX_");
    EXPECT_TRUE(doc.GetTempPath().empty());
    EXPECT_TRUE(doc.Close());
    EXPECT_TRUE(std::filesystem::exists(path));
    // Opening a file that does not exist fails.
    EXPECT_FALSE(TLZHFileDocument().Open(ofRead, (dir.path() + "NONE").c_str()));
}

// Member names with folders, as a packer may list them, through the fake
// LZH module (the ARC format keeps no folders).
class PathInMemberNameTest : public ::testing::Test {
protected:
    TestDir dir;
    // The fake LZH module writes the archive's bytes as the member, so every member name yields
    // kText.
    std::string archive = dir.file("NESTED.LZH", kText);
};

TEST_F(PathInMemberNameTest, TheCopyStaysInItsPrivateFolder) {
    // Relative, backslashed and absolute names all keep only their last component, so each copy
    // stays two levels below the process folder.
    for (const char* member : {"../../ESCAPE.TXT", "DOCS\\..\\..\\ESCAPE.TXT", "/tmp/ESCAPE.TXT"}) {
        const std::optional<std::string> copy = tolvane::ExtractToTemp(archive, member);
        ASSERT_TRUE(copy) << member;
        EXPECT_EQ(std::filesystem::path(*copy).filename(), "ESCAPE.TXT") << member;
        EXPECT_EQ(std::filesystem::path(*copy).parent_path().parent_path(), ProcessFolder());
        EXPECT_EQ(ReadFile(*copy), kText);
        tolvane::DeleteMemberCopy(*copy);
    }
    // ".." and "DOCS/" have no file name component, so no copy is made for either.
    EXPECT_FALSE(tolvane::ExtractToTemp(archive, ".."));
    // A name with blanks reaches the module as one name.
    const std::optional<std::string> spaced = tolvane::ExtractToTemp(archive, "my notes.txt");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(std::filesystem::path(*spaced).filename(), "my notes.txt");
    tolvane::DeleteMemberCopy(*spaced);
    EXPECT_FALSE(tolvane::ExtractToTemp(archive, "DOCS/"));
    EXPECT_TRUE(FilesInMemberFolders().empty());
    EXPECT_EQ(MemberFolderCount(), 0);
    // Nothing was written beside the process folder.
    EXPECT_FALSE(std::filesystem::exists(ProcessFolder() + "/../ESCAPE.TXT"));
}

}  // namespace
