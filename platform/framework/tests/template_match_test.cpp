// The framework match of a file name against the templates' filters.
#include <gtest/gtest.h>

#include "platform/framework/doc_manager.h"
#include "platform/framework/template_match.h"
#include "test_support.h"

namespace {

struct FilterCase {
    const char* filter;
    const char* name;
    bool matches;
};

TEST(FilterMatch, FollowsTheFilterRules) {
    const FilterCase cases[] = {
        // "*" stops at a dot; with the title used up, the pattern's "." is skipped.
        {"*.*", "README", true},
        {"*.*", "A.TXT", true},
        {"*.*", "A.B.TXT", false},
        {"*.*", "A.", true},
        {"*", "README", true},
        {"*", "A.TXT", false},
        {"*.TXT", "A.TXT", true},
        {"*.TXT", "A.TXTX", false},
        {"*.TXT", "TXT", false},
        {"*.TXT", "A.B.TXT", false},
        // Letters compare without case; names are upper-cased before matching.
        {"*.me;*.diz", "NOTES.ME", true},
        {"*.me;*.diz", "FILE_ID.DIZ", true},
        {"*.me;*.diz", "NOTES.MEX", false},
        {"*.TXT;*.DOC", "readme.txt", true},
        // "?" is exactly one character.
        {"?.TXT", "A.TXT", true},
        {"?.TXT", "AB.TXT", false},
        {"*.T?T", "A.TXT", true},
        {"*.T?T", "A.TT", false},
        {"A?", "A", false},
        // Patterns separated by ";"; empty ones match nothing.
        {"*.C;*.CPP;*.H;*.PAS", "MAIN.CPP", true},
        {"*.C;*.CPP;*.H;*.PAS", "MAIN.CP", false},
        {"", "README", false},
        {";", "README", false},
        {";*.TXT", "A.TXT", true},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(FilterMatches(c.filter, MatchTitle(c.name)), c.matches)
            << "filter " << c.filter << " name " << c.name;
}

TEST(FilterMatch, TitleIsTheLastPathComponentUpperCased) {
    EXPECT_EQ(MatchTitle("/home/user/docs/notes.me"), "NOTES.ME");
    EXPECT_EQ(MatchTitle("C:\\ARC\\Sample.arc"), "SAMPLE.ARC");
    EXPECT_EQ(MatchTitle("plain"), "PLAIN");
    EXPECT_EQ(MatchTitle("/home/user/"), "");
    EXPECT_EQ(MatchTitle(""), "");
}

// The eight templates in the order the viewer registers them (their
// library-made filters replaced by fixed lists).
class TemplateTable : public ::testing::Test {
protected:
    TemplateTable() : manager(TDocManager::Templates::None) {
        for (auto& tpl : templates) manager.AttachTemplate(*tpl);
    }

    static std::unique_ptr<FakeTemplate> Make(const char* filter, const char* ext) {
        return std::make_unique<FakeTemplate>("type", filter, "", ext, dtReadOnly);
    }

    std::vector<std::unique_ptr<FakeTemplate>> templates = [] {
        std::vector<std::unique_ptr<FakeTemplate>> t;
        t.push_back(Make("*.LZH;*.ZIP;*.ARJ;*.ARC", "LZH"));
        t.push_back(Make("*.TXT;*.DOC", "TXT"));
        t.push_back(Make("*.C;*.CPP;*.H;*.PAS", "PAS"));
        t.push_back(Make("*.me;*.diz", "ME"));
        t.push_back(Make("*.BMP", "BMP"));
        t.push_back(Make("*.BMP;*.WMF;*.TIF;*.GIF;*.PCX", "BMP"));
        t.push_back(Make("*.HLP;*.WRI", "HLP"));
        t.push_back(Make("*.*", ""));
        return t;
    }();
    TDocManager manager;

    int Match(const char* name) {
        TDocTemplate* tpl = manager.MatchTemplate(name);
        for (std::size_t i = 0; i < templates.size(); ++i)
            if (templates[i].get() == tpl) return static_cast<int>(i) + 1;
        return 0;
    }
};

TEST_F(TemplateTable, FirstMatchingTemplateWins) {
    EXPECT_EQ(Match("/tmp/SAMPLE.ARC"), 1);
    EXPECT_EQ(Match("readme.txt"), 2);
    EXPECT_EQ(Match("NOTES.ME"), 4);
    EXPECT_EQ(Match("PIC.BMP"), 5);  // before the picture list of template 6
    EXPECT_EQ(Match("PIC.GIF"), 6);
    EXPECT_EQ(Match("MANUAL.WRI"), 7);
    EXPECT_EQ(Match("README"), 8);  // "*.*" takes a name without a dot
    EXPECT_EQ(Match("DATA.XYZ"), 8);
    EXPECT_EQ(Match("ARCHIVE.TAR.GZ"), 0);  // two dots: no pattern matches
    EXPECT_EQ(Match("/some/folder/"), 0);   // no file title
}

TEST_F(TemplateTable, HiddenAndEmptyFiltersAreSkipped) {
    templates[1]->SetFlag(dtHidden);
    EXPECT_EQ(Match("A.TXT"), 8);
    templates[0]->SetFileFilter("");  // a library list that came back empty
    EXPECT_EQ(Match("A.ARC"), 8);
}

TEST_F(TemplateTable, AnOpenDocumentsExactPathMatchesNothing) {
    TDocument* doc = templates[1]->CreateDoc("/tmp/framework-test/A.TXT");
    // The fake document opens without touching the file.
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Match("/tmp/framework-test/A.TXT"), 0);
    EXPECT_EQ(Match("/tmp/framework-test/a.txt"), 2);    // other case: another file
    EXPECT_EQ(Match("/tmp/framework-test/./A.TXT"), 2);  // other spelling
    doc->Close();
    EXPECT_EQ(Match("/tmp/framework-test/A.TXT"), 2);  // closed: no longer open
}

}  // namespace
