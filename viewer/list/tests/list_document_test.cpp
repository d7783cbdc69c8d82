// The list document: listing a real ARC archive, its title and path, its
// streams, failures, and archives inside archives.
#include <unistd.h>

#include <QListView>

#include "list_fixture.h"
#include "platform/framework/framework_ids.h"
#include "str_in_stream.h"

namespace {

// Sizes the buffer to the stream's length, then cuts it to what Read returned. A stream already
// read from therefore yields only its rest, as the check on `first` relies on.
std::string read_stream(TInStream& stream) {
    std::string text(static_cast<std::size_t>(stream.Length()), '\0');
    text.resize(stream.Read(text.data(), text.size()));
    return text;
}

// Runs in `folder` while it lives.
class ScopedCurrentFolder {
public:
    // Saves the current folder and switches to `folder`; the destructor switches back. Relative
    // paths such as "./REL.ARC" then resolve inside the scratch folder.
    explicit ScopedCurrentFolder(const std::string& folder)
        : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentFolder() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

}  // namespace

// Three members with the names in mixed case, so the sort order is visible, and a zero-filled file
// whose packed size must come out smaller.
TEST_F(ListTest, ListsARealArcArchiveIntoSortedRowsWithTheirColumns) {
    const std::string path = arc("SAMPLE.ARC", {{"b.txt", std::string(300, 'b')},
                                                {"C.TXT", "short text\n"},
                                                {"PIC.BMP", std::string(1000, '\0')}});
    TLZHListDocument* doc = open_list(path);
    ASSERT_NE(doc, nullptr);
    tolvaneListView* view = view_of(doc);
    ASSERT_NE(view, nullptr);

    // Byte order of the names: capitals before small letters.
    EXPECT_EQ(names(*view), (std::vector<std::string>{"C.TXT", "PIC.BMP", "b.txt"}));
    const TTolvaneLine& b = *view->GetLine(2);
    EXPECT_EQ(b.Column(1), "300");
    EXPECT_FALSE(b.Column(2).empty());
    EXPECT_TRUE(b.Column(3).ends_with("%")) << b.Column(3);
    // For example, a file from 2026 stores the year as 126, so "13.12.126" is nine characters.
    EXPECT_EQ(b.Column(4).size(), 9u) << b.Column(4);  // dd.mm.yyy from the year 2000 on
    EXPECT_EQ(b.Column(5).size(), 5u) << b.Column(5);  // hh:mm
    const TTolvaneLine& pic = *view->GetLine(1);
    EXPECT_EQ(pic.Column(1), "1000");
    EXPECT_LT(std::stoi(std::string(pic.Column(2))), 1000);  // zeros compress

    // The first row is selected and shown; the archive path as given is the
    // title and the path.
    EXPECT_EQ(view->GetSelIndex(), 0);
    // A top-level document uses the path string unchanged as both title and path, has no temporary
    // copy, and shows no box when opening succeeds.
    EXPECT_EQ(doc->GetTitle(), path);
    EXPECT_EQ(doc->GetDocPath(), path);
    EXPECT_TRUE(doc->IsOpen());
    EXPECT_EQ(doc->GetTempPath(), std::nullopt);
    EXPECT_TRUE(boxes.empty());
}

// The relative form is kept as typed, not resolved to an absolute path.
TEST_F(ListTest, TitleIsThePathExactlyAsPassedIn) {
    arc("REL.ARC", {{"A.TXT", "a"}});
    ScopedCurrentFolder here(dir.path());
    TLZHListDocument* doc = open_list("./REL.ARC");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "./REL.ARC");
    EXPECT_EQ(doc->GetDocPath(), "./REL.ARC");
}

// On failure a box shows the open error with the path as its caption, and the manager keeps no
// half-made document.
TEST_F(ListTest, AnArchiveThatCannotBeListedIsNotOpened) {
    // No support module and no packer serves this type.
    const std::string missing = dir.path() + "MISSING.XYZ";
    EXPECT_EQ(open_list(missing), nullptr);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Unable to open document.");
    EXPECT_EQ(boxes.back().caption, missing);
    EXPECT_TRUE(app.GetDocManager()->GetDocuments().empty());
}

TEST_F(ListTest, EveryStreamIsAnIndependentCopyThatKeepsTheDocumentOpen) {
    const std::string listing = "A.TXT\t1\t1\t 0%\t01.01.100\t00:00\t\t\n";
    // Opened directly instead of through a template, so no view is involved.
    TLZHListDocument doc;
    ASSERT_TRUE(doc.Open(ofRead, fake("X.LZH", listing).c_str()));

    // Each call copies the listing again, so the two streams read apart from each other.
    std::unique_ptr<TInStream> first = doc.InStream(ofRead);
    std::unique_ptr<TInStream> second = doc.InStream(ofRead);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(dynamic_cast<TStrInStream*>(first.get()), nullptr);
    char c;
    ASSERT_EQ(first->Read(&c, 1), 1u);  // reading one does not move the other
    EXPECT_EQ(read_stream(*second), listing);
    EXPECT_EQ(read_stream(*first), listing.substr(1));

    // Closed, the document has no listing, but stays open while a stream lives.
    EXPECT_TRUE(doc.Close());
    EXPECT_EQ(doc.InStream(ofRead), nullptr);
    EXPECT_TRUE(doc.IsOpen());
    first.reset();
    second.reset();
    EXPECT_FALSE(doc.IsOpen());
}

// Each row is 47 bytes, so 5000 rows make 235000 bytes, above the 196605 the assertion demands.
// The fixed six-digit numbers keep the sorted order the same as the order written, so row 4999 is
// the last name.
TEST_F(ListTest, ListingsAreNotLimitedToSixtyFourKilobytes) {
    std::string listing;
    for (int i = 0; i < 5000; ++i)
        listing +=
            "MEMBER" + std::to_string(100000 + i) + ".TXT\t1234\t567\t54%\t24.12.93\t08:15\t\t\n";
    ASSERT_GT(listing.size(), 65535u * 3);
    tolvaneListView* view = view_of(open_list(fake("BIG.LZH", listing)));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetCount(), 5000);
    EXPECT_EQ(view->GetLine(4999)->Name(), "MEMBER104999.TXT");
}

// OUTER.ARC holds INNER.ARC's bytes as a member. The fixture points TMPDIR at the scratch folder's
// tmp/, which is where the extracted copy must land.
TEST_F(ListTest, ArchiveInsideAnArchiveIsListedFromATemporaryCopy) {
    const std::string inner = arc("INNER.ARC", {{"X.TXT", "x\n"}, {"Y.TXT", "yy\n"}});
    const std::string outer = arc("OUTER.ARC", {{"INNER.ARC", bytes_of(inner)}, {"Z.TXT", "z"}});
    const std::string outer_bytes = bytes_of(outer);
    ScopedCurrentFolder here(dir.path());

    TLZHListDocument* outer_doc = open_list("OUTER.ARC");
    ASSERT_NE(outer_doc, nullptr);
    tolvaneListView* outer_view = view_of(outer_doc);
    outer_view->SetSelIndex(index_of(*outer_view, "INNER.ARC"));
    // Double-clicking the member's row opens it as a child of the outer document.
    outer_view->EvRowDoubleClick(outer_view->GetSelIndex());

    ASSERT_EQ(outer_doc->GetChildDocs().size(), 1u);
    auto* inner_doc = dynamic_cast<TLZHListDocument*>(outer_doc->GetChildDocs().front());
    ASSERT_NE(inner_doc, nullptr);
    // The title is built from the member name and the outer path as given; the document's path is
    // the copy.
    EXPECT_EQ(inner_doc->GetTitle(), "INNER.ARC in OUTER.ARC");
    ASSERT_TRUE(inner_doc->GetTempPath());
    const std::string copy = *inner_doc->GetTempPath();
    EXPECT_EQ(inner_doc->GetDocPath(), copy);
    EXPECT_TRUE(copy.starts_with(dir.path() + "tmp/")) << copy;
    tolvaneListView* inner_view = view_of(inner_doc);
    ASSERT_NE(inner_view, nullptr);
    EXPECT_EQ(names(*inner_view), (std::vector<std::string>{"X.TXT", "Y.TXT"}));

    // Deleting from the inner list changes the copy only.
    answers = {IDYES};
    inner_view->SetSelIndex(0);
    inner_view->EvCommand(CM_EDITDELETE);
    EXPECT_EQ(names(*inner_view), (std::vector<std::string>{"Y.TXT"}));
    EXPECT_EQ(members(copy), (std::vector<std::string>{"Y.TXT"}));
    EXPECT_EQ(bytes_of(outer), outer_bytes);
    EXPECT_EQ(members(inner), (std::vector<std::string>{"X.TXT", "Y.TXT"}));

    // Closing the inner list deletes its copy.
    EXPECT_TRUE(inner_doc->Close());
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(inner_doc->GetTempPath(), std::nullopt);
}

// The child is created directly with the outer document as parent. Destroying the parent takes the
// unclosed child with it, and its copy is still removed.
TEST_F(ListTest, TheTemporaryCopyGoesWithTheDocumentEvenWithoutClose) {
    const std::string inner = arc("INNER.ARC", {{"X.TXT", "x\n"}});
    const std::string outer = arc("OUTER.ARC", {{"INNER.ARC", bytes_of(inner)}});
    TLZHListDocument* outer_doc = open_list(outer);
    ASSERT_NE(outer_doc, nullptr);
    TDocument* inner_doc = archives.CreateDoc("INNER.ARC", outer_doc);
    ASSERT_NE(inner_doc, nullptr);
    const std::string copy = inner_doc->GetDocPath();
    ASSERT_TRUE(std::filesystem::exists(copy));
    TDocument::Destroy(outer_doc);  // children first, none of them closed
    EXPECT_FALSE(std::filesystem::exists(copy));
}

// The member is not in the archive: no child document is added, and the box caption names the
// member within the outer path.
TEST_F(ListTest, AMemberArchiveThatCannotBeExtractedIsNotOpened) {
    const std::string outer = arc("OUTER.ARC", {{"Z.TXT", "z"}});
    TLZHListDocument* outer_doc = open_list(outer);
    ASSERT_NE(outer_doc, nullptr);
    // Clears earlier boxes so that back() can only be a box from this CreateDoc call.
    boxes.clear();
    EXPECT_EQ(archives.CreateDoc("GONE.ARC", outer_doc), nullptr);
    EXPECT_TRUE(outer_doc->GetChildDocs().empty());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Unable to open document.");
    EXPECT_EQ(boxes.back().caption, "GONE.ARC in " + outer);
}
