// The text window over text files and text members of archives.
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>

#include "edit_view.h"
#include "file_document.h"
#include "member_fixture.h"
#include "platform/framework/framework_ids.h"

namespace {

using TextTemplate = TDocTemplateT<TLZHFileDocument, tolvaneEditView>;

class TextViewTest : public MemberTest {
protected:
    TLZHFileDocument* open_text(const std::string& path, TDocument* parent = nullptr) {
        return open<TLZHFileDocument>(tpl, path, parent);
    }
    static QPlainTextEdit* edit_of(const TDocument& doc) {
        tolvaneEditView* view = view_of<tolvaneEditView>(doc);
        return view ? view->GetEditWidget() : nullptr;
    }
    // Closes the document the way closing its window does: the view goes,
    // and with it the auto-delete document.
    static void close_window(TDocument& doc) { delete doc.GetViews().front(); }

    TextTemplate tpl{"Text (*.TXT;*.DOC)", "*.TXT;*.DOC", "", "TXT", kViewerTemplateFlags};
};

TEST_F(TextViewTest, TheWindowIsTheViewersTextWindow) {
    TLZHFileDocument* doc = open_text(dir.file("A.TXT", "abc"));
    ASSERT_NE(doc, nullptr);
    tolvaneEditView* view = view_of<tolvaneEditView>(*doc);
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetViewName(), "Edit View");
    EXPECT_EQ(view->GetMenuId(), 32581u);
    EXPECT_EQ(view->GetLoadLimit(), 30000u);
    QPlainTextEdit* edit = view->GetEditWidget();
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->font().family(), "Courier New");
    EXPECT_EQ(edit->font().pixelSize(), 12);
    EXPECT_EQ(edit->font().weight(), QFont::Normal);
    EXPECT_TRUE(QFontInfo(edit->font()).fixedPitch()) << "the font found for Courier New";
    close_window(*doc);
}

// What a file's bytes look like in the window. Bytes that are valid UTF-8
// show as UTF-8; a file that is not (an OEM or Windows code page text) shows
// every byte as the Latin-1 character of the same number, so no byte is
// lost or changed.
struct Shown {
    const char* what;
    std::string bytes;
    QString text;
};

class TextContent : public TextViewTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(TextContent, IsShownAsStored) {
    const Shown& c = GetParam();
    TLZHFileDocument* doc = open_text(dir.file("FILE.TXT", c.bytes));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(edit_of(*doc)->toPlainText(), c.text);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    close_window(*doc);
}

std::string digits(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextContent,
    ::testing::Values(
        Shown{"Empty", "", ""},
        Shown{"FortyThousandBytesShowTheFirstThirtyThousand", digits(40000),
              QString::fromLatin1(digits(30000))},
        Shown{"ExactlyTheLimit", digits(30000), QString::fromLatin1(digits(30000))},
        Shown{"LineFeedOnlyLines", "one\ntwo\n\nthree\n", "one\ntwo\n\nthree\n"},
        Shown{"Utf8AboveByte127", "gr\xC3\xBC\xC3\x9F dich \xE2\x82\xAC",
              QString::fromUtf8("gr\xC3\xBC\xC3\x9F dich \xE2\x82\xAC")},
        Shown{"CodePage437BytesShowAsTheirLatin1Characters", "gr\x81\xE1 dich \x84\x94",
              QString::fromLatin1("gr\x81\xE1 dich \x84\x94")},
        Shown{"ZeroBytesCutNothing", std::string("a\0b", 3), QString::fromLatin1("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TextViewTest, CopyTakesTheSelectionAsPlainText) {
    TLZHFileDocument* doc = open_text(dir.file("A.TXT", "first line\nsecond line\n"));
    ASSERT_NE(doc, nullptr);
    tolvaneEditView* view = view_of<tolvaneEditView>(*doc);
    QPlainTextEdit* edit = view->GetEditWidget();
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(6);
    cursor.setPosition(17, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    ASSERT_TRUE(view->EvCommand(CM_EDITCOPY));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "line\nsecond");
    EXPECT_EQ(edit->toPlainText(), "first line\nsecond line\n") << "the text is unchanged";
    close_window(*doc);
}

TEST_F(TextViewTest, FindNextGoesOnAndAMissingTextIsReported) {
    TLZHFileDocument* doc = open_text(dir.file("NOTES.TXT", "cat dog cat bird"));
    ASSERT_NE(doc, nullptr);
    tolvaneEditView* view = view_of<tolvaneEditView>(*doc);
    ASSERT_TRUE(view->FindText("cat", false, false));
    EXPECT_EQ(view->GetEditWidget()->textCursor().selectionStart(), 0);
    ASSERT_TRUE(view->EvCommand(CM_EDITFINDNEXT));
    EXPECT_EQ(view->GetEditWidget()->textCursor().selectionStart(), 8);
    EXPECT_TRUE(boxes.empty());

    EXPECT_FALSE(view->FindText("fish", false, false));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot find \"fish\".");
    EXPECT_EQ(boxes[0].caption, "NOTES.TXT");
    close_window(*doc);
}

TEST_F(TextViewTest, EditingCommandsChangeNothing) {
    TLZHFileDocument* doc = open_text(dir.file("A.TXT", "keep me"));
    ASSERT_NE(doc, nullptr);
    tolvaneEditView* view = view_of<tolvaneEditView>(*doc);
    view->GetEditWidget()->selectAll();
    for (unsigned id : {CM_EDITUNDO, CM_EDITCUT, CM_EDITPASTE, CM_EDITDELETE, CM_EDITCLEAR}) {
        TCommandEnabler ce(id);
        ASSERT_TRUE(view->EvCommandEnable(ce)) << id;
        EXPECT_FALSE(ce.IsEnabled()) << id;
        view->EvCommand(id);
    }
    EXPECT_EQ(view->GetEditWidget()->toPlainText(), "keep me");
    EXPECT_EQ(read_file(doc->GetDocPath()), "keep me");
    close_window(*doc);
}

TEST_F(TextViewTest, AMemberIsTitledAfterItsArchiveAndItsCopyGoesWithTheWindow) {
    const std::string text = "Read me first.\nThe second line.\n";
    const std::string archive =
        arc_archive("SAMPLE.ARC", {{"README.TXT", text}, {"OTHER.TXT", "other"}});
    ArchiveDoc parent(archive);
    TLZHFileDocument* doc = open_text("README.TXT", &parent);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "README.TXT in SAMPLE.ARC");
    EXPECT_EQ(edit_of(*doc)->toPlainText(), QString::fromStdString(text));
    const std::string copy = doc->GetDocPath();
    EXPECT_NE(copy, "README.TXT");
    EXPECT_EQ(std::filesystem::path(copy).filename(), "README.TXT");
    EXPECT_EQ(read_file(copy), text);
    EXPECT_NE(copy.find("tmp dir"), std::string::npos) << copy;

    close_window(*doc);
    EXPECT_TRUE(parent.GetChildDocs().empty());
    EXPECT_FALSE(exists(copy));
    EXPECT_TRUE(exists(archive));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TextViewTest, AMissingMemberOpensNothing) {
    const std::string archive = arc_archive("SAMPLE.ARC", {{"README.TXT", "x"}});
    ArchiveDoc parent(archive);
    EXPECT_EQ(open_text("MISSING.TXT", &parent), nullptr);
    EXPECT_TRUE(parent.GetChildDocs().empty());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Unable to open document.");
    EXPECT_EQ(boxes.back().caption, "MISSING.TXT in SAMPLE.ARC");
}

}  // namespace
