// Documents: creation through a template, default titles, closing and
// deleting children first, auto-delete, streams.
#include <gtest/gtest.h>

#include <fstream>
#include <new>

#include "platform/framework/application.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/file_document.h"
#include "platform/framework/framework_ids.h"
#include "test_support.h"

namespace {

using Log = std::vector<std::string>;

// Each test gets a fresh application whose document manager holds only tpl; FakeDoc and FakeView
// read class-wide settings, so they are reset before every test.
class DocumentTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so resources exists before app takes it.
    DocumentTest() : resources(TestResourceTable()), app("Test", resources) {
        FakeDoc::log = &log;
        FakeDoc::next_open_ok = true;
        FakeView::next_initialize_ok = true;
        FakeView::next_with_window = false;
        app.SetDocManager(std::make_unique<TDocManager>(TDocManager::Templates::None));
        app.GetDocManager()->AttachTemplate(tpl);
    }
    // The manager goes first, while log still takes the entries its deletions write and tpl, which
    // it holds attached, still exists.
    ~DocumentTest() override {
        app.SetDocManager(nullptr);
        FakeDoc::log = nullptr;
    }
    TDocManager& Manager() { return *app.GetDocManager(); }

    std::vector<std::string> log;
    MessageBoxRecorder boxes;
    platform::Resources resources;
    TApplication app;
    // Auto-delete lets a document go with its last view; read-only keeps File New from creating
    // documents of this kind.
    FakeTemplate tpl{"Fake", "*.FAK", "", "FAK", dtReadOnly | dtAutoDelete};
};

// A failed open gives one box captioned with the file's title and deletes the document without
// closing it.
TEST_F(DocumentTest, OpenFailurePostsUnableToOpenAndDeletesTheDocument) {
    FakeDoc::next_open_ok = false;
    EXPECT_EQ(tpl.CreateDoc("/data/BROKEN.FAK"), nullptr);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Unable to open document.");
    EXPECT_EQ(boxes.calls[0].caption, "BROKEN.FAK");  // the document's title
    EXPECT_EQ(boxes.calls[0].style, MB_OK);
    EXPECT_TRUE(Manager().GetDocuments().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"open:BROKEN.FAK", "delete:BROKEN.FAK"}));
}

// When the view's Initialize fails, the view is deleted and the document closed and deleted, all
// without a box.
TEST_F(DocumentTest, ViewFailureClosesAndDeletesTheDocumentWithoutABox) {
    FakeView::next_initialize_ok = false;
    EXPECT_EQ(tpl.CreateDoc("/data/NOVIEW.FAK"), nullptr);
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_TRUE(Manager().GetDocuments().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"open:NOVIEW.FAK", "view-delete", "close:NOVIEW.FAK",
                                             "delete:NOVIEW.FAK"}));
}

// A template whose view cannot be made in the way a test chooses.
enum class ViewFault { None, NoView, ConstructionOutOfMemory, InitializeOutOfMemory };

// Throws std::bad_alloc from the constructor or from Initialize, as the fault asks.
class FaultyView : public FakeView {
public:
    FaultyView(FakeDoc& doc, ViewFault fault) : FakeView(doc), fault_(fault) {
        if (fault_ == ViewFault::ConstructionOutOfMemory) throw std::bad_alloc();
    }
    bool Initialize() override {
        if (fault_ == ViewFault::InitializeOutOfMemory) throw std::bad_alloc();
        return true;
    }

private:
    ViewFault fault_;
};

// Builds FakeDoc documents and FaultyView views, reading the fault set in its field at each view.
class FaultyViewTemplate : public TDocTemplate {
public:
    using TDocTemplate::TDocTemplate;
    TDocument* ConstructDoc(TDocument* parent) override { return new FakeDoc(parent); }
    TView* ConstructView(TDocument& doc) override {
        if (fault == ViewFault::NoView) return nullptr;
        return new FaultyView(static_cast<FakeDoc&>(doc), fault);
    }
    ViewFault fault = ViewFault::None;
};

TEST_F(DocumentTest, AViewThatCannotBeMadePostsInsufficientMemory) {
    const struct {
        ViewFault fault;
        const char* name;
    } cases[] = {
        {ViewFault::NoView, "NoView"},
        {ViewFault::ConstructionOutOfMemory, "ConstructionOutOfMemory"},
        {ViewFault::InitializeOutOfMemory, "InitializeOutOfMemory"},
    };
    // Attached beside tpl, so its documents reach the manager checked below.
    FaultyViewTemplate faulty{"Faulty", "*.BAD", "", "BAD", dtReadOnly | dtAutoDelete};
    Manager().AttachTemplate(faulty);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document: the box is captioned with its title, then the
        // document is closed and deleted.
        boxes.calls.clear();
        log.clear();
        faulty.fault = c.fault;
        EXPECT_EQ(faulty.CreateDoc("/data/NOMEM.BAD"), nullptr);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, "Insufficient memory for view.");
        EXPECT_EQ(boxes.calls[0].caption, "NOMEM.BAD");
        EXPECT_EQ(boxes.calls[0].style, MB_OK);
        EXPECT_TRUE(Manager().GetDocuments().empty());
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log.front(), "open:NOMEM.BAD");
        // Only the first entry and the last two are fixed; what lies between depends on how far
        // the view got.
        EXPECT_EQ((Log(log.end() - 2, log.end())), (Log{"close:NOMEM.BAD", "delete:NOMEM.BAD"}));

        // A further view of an open document: the box, and the document
        // keeps the view it has.
        faulty.fault = ViewFault::None;
        TDocument* doc = faulty.CreateDoc("/data/KEEPS.BAD");
        ASSERT_NE(doc, nullptr);
        boxes.calls.clear();
        faulty.fault = c.fault;
        // Only the new view fails; the open document and its first view stay.
        EXPECT_EQ(faulty.CreateView(*doc), nullptr);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, "Insufficient memory for view.");
        EXPECT_EQ(boxes.calls[0].caption, "KEEPS.BAD");
        EXPECT_EQ(doc->GetViews().size(), 1u);
        EXPECT_EQ(Manager().GetDocuments(), std::vector<TDocument*>{doc});
        EXPECT_EQ(doc->GetTitle(), "KEEPS.BAD");
        // Destroyed so that the next case starts with no documents.
        TDocument::Destroy(doc);
    }
}

// A path with a file name gives that name as the title; an empty path, or one ending in a slash,
// gives the numbered title from the resources, counting 1 and then 2 across untitled documents.
TEST_F(DocumentTest, DefaultTitlesAreTheFileTitleOrNumberedDocuments) {
    TDocument* named = tpl.CreateDoc("/data/dir/Named.fak");
    TDocument* first = tpl.CreateDoc("");
    TDocument* second = tpl.CreateDoc("/data/dir/");
    ASSERT_TRUE(named && first && second);
    EXPECT_EQ(named->GetTitle(), "Named.fak");
    // String 32503 comes from the application's resources.
    EXPECT_EQ(first->GetTitle(), "Dokument1");
    EXPECT_EQ(second->GetTitle(), "Dokument2");
    EXPECT_EQ(Manager().GetDocuments().size(), 3u);
}

TEST_F(DocumentTest, AChildBelongsToItsParentNotToTheManager) {
    TDocument* parent = tpl.CreateDoc("/data/OUTER.FAK");
    // A child is listed under its parent only, yet reaches the parent's manager.
    TDocument* child = tpl.CreateDoc("INNER.FAK", parent);
    ASSERT_TRUE(parent && child);
    EXPECT_EQ(child->GetParentDoc(), parent);
    EXPECT_EQ(parent->GetChildDocs(), std::vector<TDocument*>{child});
    EXPECT_EQ(Manager().GetDocuments(), std::vector<TDocument*>{parent});
    EXPECT_EQ(child->GetDocManager(), &Manager());
    // A child's path does not count as an open top-level document.
    EXPECT_EQ(Manager().FindDocument("INNER.FAK"), nullptr);
}

// CanClose is asked of the children in order and then of the parent; Close runs on the parent
// first, then on the children; deletion takes the children last-made first and then the parent,
// each right after its view.
TEST_F(DocumentTest, FileCloseAsksAndClosesChildrenFirstThenDeletesThemFirst) {
    auto* parent = static_cast<FakeDoc*>(tpl.CreateDoc("/data/OUTER.FAK"));
    tpl.CreateDoc("A.FAK", parent);
    tpl.CreateDoc("B.FAK", parent);
    log.clear();
    EXPECT_TRUE(Manager().FileClose(*parent));
    EXPECT_EQ(
        log, (std::vector<std::string>{"canclose:A.FAK", "canclose:B.FAK", "canclose:OUTER.FAK",  //
                                       "close:OUTER.FAK", "close:A.FAK", "close:B.FAK",           //
                                       "view-delete", "delete:B.FAK", "view-delete", "delete:A.FAK",
                                       "view-delete", "delete:OUTER.FAK"}));
    EXPECT_TRUE(Manager().GetDocuments().empty());
}

// One child's refusal stops the whole close before anything is closed, and no box is shown.
TEST_F(DocumentTest, ARefusingChildKeepsEverything) {
    auto* parent = static_cast<FakeDoc*>(tpl.CreateDoc("/data/OUTER.FAK"));
    auto* child = static_cast<FakeDoc*>(tpl.CreateDoc("A.FAK", parent));
    child->can_close = false;
    EXPECT_FALSE(Manager().FileClose(*parent));
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(Manager().GetDocuments().size(), 1u);
    EXPECT_TRUE(child->IsOpen());
}

// A Close that fails gives one box captioned with the title, and the document stays listed.
TEST_F(DocumentTest, AFailingClosePostsUnableToClose) {
    auto* doc = static_cast<FakeDoc*>(tpl.CreateDoc("/data/STUCK.FAK"));
    doc->close_ok = false;
    EXPECT_FALSE(Manager().FileClose(*doc));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Unable to close document.");
    EXPECT_EQ(boxes.calls[0].caption, "STUCK.FAK");
    EXPECT_EQ(Manager().GetDocuments().size(), 1u);
}

TEST_F(DocumentTest, AnAutoDeleteDocumentGoesWithItsLastView) {
    TDocument* doc = tpl.CreateDoc("/data/TWO.FAK");
    ASSERT_NE(doc, nullptr);
    TView* second = tpl.CreateView(*doc);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(doc->GetViews().size(), 2u);
    // Removing one of two views leaves the document in place.
    delete second;
    EXPECT_EQ(Manager().GetDocuments().size(), 1u);
    log.clear();
    // Deleting the last view closes and deletes the document.
    delete doc->GetViews().front();
    EXPECT_TRUE(Manager().GetDocuments().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"view-delete", "close:TWO.FAK", "delete:TWO.FAK"}));
}

TEST_F(DocumentTest, WithoutAutoDeleteTheDocumentStays) {
    // Cleared before creating, so the new document gets no auto-delete.
    tpl.ClearFlag(dtAutoDelete);
    TDocument* doc = tpl.CreateDoc("/data/STAYS.FAK");
    delete doc->GetViews().front();
    EXPECT_EQ(Manager().GetDocuments(), std::vector<TDocument*>{doc});
}

TEST_F(DocumentTest, ManagerDeletesRemainingDocumentsChildrenFirst) {
    TDocument* parent = tpl.CreateDoc("/data/OUTER.FAK");
    tpl.CreateDoc("INNER.FAK", parent);
    log.clear();
    // Tearing down the manager deletes without closing: the child and then the parent, each after
    // its view.
    app.SetDocManager(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"view-delete", "delete:INNER.FAK", "view-delete",
                                             "delete:OUTER.FAK"}));
}

TEST_F(DocumentTest, TitlesCarryTheViewIndexWhenThereAreSeveralViews) {
    // Index 0 gives no suffix; a positive index follows a colon.
    EXPECT_EQ(TView::TitleWithIndex("A.TXT", 0), "A.TXT");
    EXPECT_EQ(TView::TitleWithIndex("A.TXT", 2), "A.TXT:2");
}

// ---- Streams

class StreamTest : public ::testing::Test {
protected:
    // A document with no template or manager, used only as the owner of streams.
    TDocument doc;
};

TEST_F(StreamTest, LinesLongerThanTheLimitComeInPieces) {
    const std::string long_line(150, 'x');
    // With a limit of 99, the 150 x's come as a 99-byte Piece and a 51-byte Line, and the empty
    // line between them and "first" is a Line of its own.
    TBytesInStream stream(doc, "first\n\n" + long_line + "\n" + std::string(99, 'y') + "\nlast");
    std::string line;
    std::vector<std::pair<TInStream::LineResult, std::string>> got;
    for (;;) {
        const TInStream::LineResult result = stream.ReadLine(line, 99);
        if (result == TInStream::LineResult::End) break;
        got.emplace_back(result, line);
        // Stops a stream that never reports End.
        ASSERT_LT(got.size(), 10u);
    }
    using R = TInStream::LineResult;
    const std::vector<std::pair<R, std::string>> expected = {
        {R::Line, "first"},
        {R::Line, ""},
        {R::Piece, std::string(99, 'x')},
        {R::Line, std::string(51, 'x')},
        {R::Line, std::string(99, 'y')},  // exactly the limit: one line, no empty piece
        {R::Line, "last"},                // no line feed at the end
    };
    EXPECT_EQ(got, expected);
}

// A document counts as open exactly while a stream on it exists.
TEST_F(StreamTest, ADocumentIsOpenWhileAStreamLives) {
    EXPECT_FALSE(doc.IsOpen());
    {
        TBytesInStream stream(doc, "x");
        EXPECT_TRUE(doc.IsOpen());
        EXPECT_TRUE(doc.HasOpenStreams());
    }
    EXPECT_FALSE(doc.IsOpen());
}

TEST_F(StreamTest, AFileDocumentReadsItsBytesUntranslated) {
    const std::string path = ::testing::TempDir() + "framework_stream.txt";
    // The length argument keeps the NUL; the bytes also hold a CR LF pair and a 0xff, which must
    // come back unchanged in binary mode.
    const std::string bytes("a\r\nb\0c\xff", 7);
    std::ofstream(path, std::ios::binary) << bytes;
    TFileDocument file_doc;
    ASSERT_TRUE(file_doc.Open(ofRead, path.c_str()));
    EXPECT_EQ(file_doc.GetDocPath(), path);
    std::unique_ptr<TInStream> stream = file_doc.InStream(ofRead | ofBinary);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Length(), bytes.size());
    std::string read(16, '\0');
    // The buffer is larger than the file; Read returns the count read, which trims the string.
    read.resize(stream->Read(read.data(), read.size()));
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(stream->Failed());

    TFileDocument missing;
    EXPECT_FALSE(missing.Open(ofRead, (path + ".missing").c_str()));
    TFileDocument folder;
    // A directory path does not open as a document.
    EXPECT_FALSE(folder.Open(ofRead, ::testing::TempDir().c_str()));
}

}  // namespace
