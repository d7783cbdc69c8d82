// Files handed to the program the desktop associates with them.
#include <chrono>
#include <thread>

#include "fake_xdg.h"
#include "member_fixture.h"
#include "reg_document.h"
#include "reg_view.h"

extern FakeXdg* fake_xdg_tree;

namespace {

using ExternalTemplate = TDocTemplateT<TLZHRegDocument, TLZHRegView>;

class ExternalViewerTest : public MemberTest {
protected:
    void SetUp() override {
        MemberTest::SetUp();
        xdg.reset();
    }

    // "viewer" as the desktop's program for *.dat files (the fake MIME
    // database's application/x-fake-data); it records how it was called.
    void associate_viewer() {
        xdg.program("viewer");
        xdg.application("share/applications", "viewer.desktop", "viewer %f");
        xdg.write("config/mimeapps.list",
                  "[Default Applications]\napplication/x-fake-data=viewer.desktop;\n");
    }

    // The runs of "viewer" ("<argument count>|<arg1>|..."), once `count`
    // have been recorded or after five seconds: the program runs on its own.
    std::vector<std::string> viewer_runs(std::size_t count) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::vector<std::string> runs = xdg.runs("viewer");
        while (runs.size() < count && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            runs = xdg.runs("viewer");
        }
        return runs;
    }

    TLZHRegDocument* open_external(const std::string& path, TDocument* parent = nullptr) {
        return open<TLZHRegDocument>(tpl, path, parent);
    }

    FakeXdg& xdg = *fake_xdg_tree;
    ExternalTemplate tpl{"External Viewer (*.*)", "*.*", "", "", kViewerTemplateFlags};
};

TEST_F(ExternalViewerTest, TheProgramGetsThePathAsOneArgument) {
    associate_viewer();
    for (const char* name : {"plain.dat", "with blank.dat", "folder with blanks/a  b.dat"}) {
        xdg.reset();
        associate_viewer();
        const std::string path = dir.file(name, "data");
        TLZHRegDocument* doc = open_external(path);
        ASSERT_NE(doc, nullptr) << name;
        TLZHRegView* view = view_of<TLZHRegView>(*doc);
        ASSERT_NE(view, nullptr) << name;
        EXPECT_TRUE(view->GetStartResult()) << name;
        EXPECT_EQ(viewer_runs(1), std::vector<std::string>{"1|" + path}) << name;
        TDocument::Destroy(doc);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ExternalViewerTest, TheViewHasNoWindowAndStaysOpen) {
    associate_viewer();
    TLZHRegDocument* doc = open_external(dir.file("a.dat", "data"));
    ASSERT_NE(doc, nullptr);
    TLZHRegView* view = view_of<TLZHRegView>(*doc);
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetViewName(), "TLZHRegView");
    EXPECT_EQ(view->GetWindow(), nullptr);
    EXPECT_TRUE(view->SetDocTitle("another title", 0));
    doc->SetTitle("renamed");
    EXPECT_TRUE(doc->IsOpen());
    EXPECT_TRUE(doc->CanClose());
    EXPECT_EQ(viewer_runs(1).size(), 1u) << "started once, at construction";
    TDocument::Destroy(doc);
}

TEST_F(ExternalViewerTest, NoProgramNothingShown) {
    // Nothing associated with the type, and a type the database does not know.
    for (const char* name : {"a.dat", "b.unknown-type"}) {
        TLZHRegDocument* doc = open_external(dir.file(name, "data"));
        ASSERT_NE(doc, nullptr) << name;
        TLZHRegView* view = view_of<TLZHRegView>(*doc);
        ASSERT_NE(view, nullptr) << name;
        EXPECT_FALSE(view->GetStartResult()) << name;
        TDocument::Destroy(doc);
    }
    // An associated program that is gone.
    xdg.application("share/applications", "gone.desktop", "/nonexistent/viewer %f");
    xdg.write("config/mimeapps.list",
              "[Default Applications]\napplication/x-fake-data=gone.desktop;\n");
    TLZHRegDocument* doc = open_external(dir.file("c.dat", "data"));
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(view_of<TLZHRegView>(*doc)->GetStartResult());
    TDocument::Destroy(doc);
    EXPECT_TRUE(boxes.empty());
}

// A member goes to the program as its temporary copy, whose path has a
// blank here; the copy stays while the document lives.
TEST_F(ExternalViewerTest, AMemberIsHandedOverAsItsCopy) {
    associate_viewer();
    const std::string archive = arc_archive("SAMPLE.ARC", {{"NOTES.DAT", "member data"}});
    ArchiveDoc parent(archive);
    TLZHRegDocument* doc = open_external("NOTES.DAT", &parent);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "NOTES.DAT in SAMPLE.ARC");
    const std::string copy = doc->GetDocPath();
    ASSERT_NE(copy.find(' '), std::string::npos) << copy;
    EXPECT_EQ(read_file(copy), "member data");
    EXPECT_EQ(viewer_runs(1), std::vector<std::string>{"1|" + copy});

    // Opening the member again extracts and starts again.
    TLZHRegDocument* again = open_external("NOTES.DAT", &parent);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(viewer_runs(2).size(), 2u);
    EXPECT_EQ(parent.GetChildDocs().size(), 2u);

    TDocument::Destroy(again);
    TDocument::Destroy(doc);
    EXPECT_TRUE(parent.GetChildDocs().empty());
    EXPECT_FALSE(exists(copy));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ExternalViewerTest, AMemberThatCannotBeExtractedStartsNothing) {
    associate_viewer();
    const std::string archive = arc_archive("SAMPLE.ARC", {{"NOTES.DAT", "member data"}});
    ArchiveDoc parent(archive);
    EXPECT_EQ(open_external("OTHER.DAT", &parent), nullptr);
    EXPECT_TRUE(parent.GetChildDocs().empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(xdg.runs("viewer").empty());
}

}  // namespace
