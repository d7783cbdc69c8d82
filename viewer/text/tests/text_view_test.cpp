// The text window over text files and text members of archives.
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "edit_view.h"
#include "file_document.h"
#include "member_fixture.h"
#include "platform/framework/framework_ids.h"

namespace {

using TextTemplate = TDocTemplateT<TLZHFileDocument, tolvaneEditView>;

// Tests run over the text template tpl, with documents opened through the fixture's open helper.
class TextViewTest : public MemberTest {
protected:
    // Opens a file on disk, or a member of parent when parent is given; returns nullptr when
    // nothing opens, as AMissingMemberOpensNothing expects.
    TLZHFileDocument* open_text(const std::string& path, TDocument* parent = nullptr) {
        return open<TLZHFileDocument>(tpl, path, parent);
    }
    // Returns nullptr when view_of finds no tolvaneEditView, so callers that dereference it must
    // first have checked that the document opened.
    static QPlainTextEdit* edit_of(const TDocument& doc) {
        tolvaneEditView* view = view_of<tolvaneEditView>(doc);
        return view ? view->GetEditWidget() : nullptr;
    }
    // Closes the document the way closing its window does: the view goes,
    // and with it the auto-delete document.
    static void close_window(TDocument& doc) { delete doc.GetViews().front(); }

    TextTemplate tpl{"Text (*.TXT;*.DOC)", "*.TXT;*.DOC", "", "TXT", kViewerTemplateFlags};
};

// Checks the fixed properties: view name, menu 32581, a load limit of 64 MiB (67,108,864 bytes), a
// read-only edit and a 12-pixel Courier New at normal weight.
TEST_F(TextViewTest, TheWindowIsTheViewersTextWindow) {
    TLZHFileDocument* doc = open_text(dir.file("A.TXT", "abc"));
    ASSERT_NE(doc, nullptr);
    tolvaneEditView* view = view_of<tolvaneEditView>(*doc);
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetViewName(), "Edit View");
    EXPECT_EQ(view->GetMenuId(), 32581u);
    EXPECT_EQ(view->GetLoadLimit(), 64u * 1024 * 1024);
    QPlainTextEdit* edit = view->GetEditWidget();
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->font().family(), "Courier New");
    EXPECT_EQ(edit->font().pixelSize(), 12);
    EXPECT_EQ(edit->font().weight(), QFont::Normal);
    // QFont::family() reports the requested name, so QFontInfo is used to check that the font
    // actually resolved is fixed-pitch.
    EXPECT_TRUE(QFontInfo(edit->font()).fixedPitch()) << "the font found for Courier New";
    close_window(*doc);
}

// What a file's bytes look like in the window. Bytes that are valid UTF-8
// show as UTF-8; a file that is not shows as a DOS text (code page 437),
// one character for every byte.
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
    // boxes collects the message boxes shown during the test; the streamed boxes.front() is
    // evaluated only when the expectation fails, that is when boxes is not empty.
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    close_window(*doc);
}

// Repeating decimal digits; for example digits(12) is "012345678901". The result is pure ASCII, so
// every encoding shows it unchanged.
std::string digits(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
    return s;
}

// In CodePage437BoxesShowAsBoxes the CR LF line ends come out as a single "\n" each; in
// AUtf8CharacterAfterTheOldLimitKeepsTheTextUtf8 the 29,999 digits put the two-byte character at
// offsets 29,999 and 30,000, and the whole text is still read as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Files, TextContent,
    ::testing::Values(
        Shown{"Empty", "", ""},
        Shown{"FortyThousandBytesShowWhole", digits(40000), QString::fromLatin1(digits(40000))},
        Shown{"LineFeedOnlyLines", "one\ntwo\n\nthree\n", "one\ntwo\n\nthree\n"},
        Shown{"Utf8AboveByte127", "gr\xC3\xBC\xC3\x9F dich \xE2\x82\xAC",
              QString::fromUtf8("gr\xC3\xBC\xC3\x9F dich \xE2\x82\xAC")},
        Shown{"CodePage437LettersShowAsDosLetters", "gr\x81\xE1 dich \x84\x94",
              QString::fromUtf8("grüß dich äö")},
        Shown{"CodePage437BoxesShowAsBoxes", "\xDA\xC4\xBF\r\n\xB3 \xB3\r\n\xC0\xC4\xD9",
              QString::fromUtf8("┌─┐\n│ │\n└─┘")},
        Shown{"AUtf8CharacterAfterTheOldLimitKeepsTheTextUtf8", digits(29999) + "\xC3\xBC",
              QString::fromUtf8(digits(29999) + "\xC3\xBC")},
        Shown{"ZeroBytesCutNothing", std::string("a\0b", 3), QString::fromLatin1("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.what); });

// The window with a load limit small enough for a test.
class SmallLimitView : public tolvaneEditView {
public:
    // Replaces the 64 MiB default limit with 100 bytes; it is set in the constructor.
    static constexpr std::size_t kLimit = 100;
    explicit SmallLimitView(TDocument& doc) : tolvaneEditView(doc) { SetLoadLimit(kLimit); }
};

// A file longer than the limit shows its first bytes; a character that the
// limit cuts in two does not change how the text is read.
struct Cut {
    const char* what;
    std::string bytes;
    QString text;
    bool cut;
};

class LongFile : public TextViewTest, public ::testing::WithParamInterface<Cut> {};

TEST_P(LongFile, ShowsItsFirstPart) {
    const Cut& c = GetParam();
    // A template of its own, so SmallLimitView rather than the plain view is built for the
    // document.
    TDocTemplateT<TLZHFileDocument, SmallLimitView> small{"Text", "*.TXT", "", "TXT",
                                                          kViewerTemplateFlags};
    TDocument* doc = open<TLZHFileDocument>(small, dir.file("LONG.TXT", c.bytes));
    ASSERT_NE(doc, nullptr);
    auto* view = view_of<SmallLimitView>(*doc);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetEditWidget()->toPlainText(), c.text);
    // IsTextCut tells whether bytes past the limit were dropped; a file of exactly kLimit bytes is
    // not cut.
    EXPECT_EQ(view->IsTextCut(), c.cut);
    EXPECT_TRUE(boxes.empty()) << "a cut text is no error";
    close_window(*doc);
}

constexpr std::size_t kSmall = SmallLimitView::kLimit;

// With kSmall at 100, files of 99 and 100 bytes show whole and are not cut, and files of 101 or
// 4,000 bytes show the first 100. In Utf8CutInsideACharacter byte 100 is the lead byte of a
// two-byte character, so only 99 digits show, and the byte after it still keeps the text UTF-8. In
// DosTextCutAfterABoxCharacter byte 100 starts three bytes that are not UTF-8, so the text is code
// page 437 and that byte shows as one box character.
INSTANTIATE_TEST_SUITE_P(
    Files, LongFile,
    ::testing::Values(
        Cut{"OneByteShort", digits(kSmall - 1), QString::fromLatin1(digits(kSmall - 1)), false},
        Cut{"ExactlyTheLimit", digits(kSmall), QString::fromLatin1(digits(kSmall)), false},
        Cut{"OneByteLonger", digits(kSmall + 1), QString::fromLatin1(digits(kSmall)), true},
        Cut{"ManyTimesTheLimit", digits(40 * kSmall), QString::fromLatin1(digits(kSmall)), true},
        Cut{"Utf8CutInsideACharacter", digits(kSmall - 1) + "\xC3\xBC rest",
            QString::fromLatin1(digits(kSmall - 1)), true},
        Cut{"DosTextCutAfterABoxCharacter", digits(kSmall - 1) + "\xC4\xC4\xC4",
            QString::fromLatin1(digits(kSmall - 1)) + QString::fromUtf8("─"), true}),
    [](const auto& info) { return std::string(info.param.what); });

// The View popup's commands show the same bytes in another character set;
// the one shown is checked, and the file and its bytes stay as they were.
TEST_F(TextViewTest, TheViewCommandsDecodeTheSameBytesAgain) {
    // These bytes are not valid UTF-8, so the window starts in code page 437.
    const std::string bytes = "gr\x81\xE1 \xDA\xC4\xBF";
    TLZHFileDocument* doc = open_text(dir.file("DOS.TXT", bytes));
    ASSERT_NE(doc, nullptr);
    tolvaneEditView* view = view_of<tolvaneEditView>(*doc);
    QPlainTextEdit* edit = view->GetEditWidget();
    // Returns the ids whose enabler is left checked; each of the three must be handled and
    // enabled, and the test expects exactly one of them to be checked.
    auto checked = [view] {
        std::vector<unsigned> ids;
        for (unsigned id : {tolvaneEditView::kCmShowUtf8, tolvaneEditView::kCmShowCp437,
                            tolvaneEditView::kCmShowLatin1}) {
            TCommandEnabler ce(id);
            EXPECT_TRUE(view->EvCommandEnable(ce)) << id;
            EXPECT_TRUE(ce.IsEnabled()) << id;
            if (ce.IsChecked()) ids.push_back(id);
        }
        return ids;
    };
    const QString dos = QString::fromUtf8("grüß ┌─┐");
    EXPECT_EQ(edit->toPlainText(), dos);
    EXPECT_EQ(view->GetEncoding(), tolvane::TextEncoding::Cp437);
    EXPECT_EQ(checked(), std::vector<unsigned>{tolvaneEditView::kCmShowCp437});

    // EvCommand returns true when the view handles the id; the same bytes are then decoded again
    // as Latin-1, one character per byte.
    ASSERT_TRUE(view->EvCommand(tolvaneEditView::kCmShowLatin1));
    EXPECT_EQ(edit->toPlainText(), QString::fromLatin1(bytes));
    EXPECT_EQ(checked(), std::vector<unsigned>{tolvaneEditView::kCmShowLatin1});
    // Copy gives the text as shown now.
    edit->selectAll();
    ASSERT_TRUE(view->EvCommand(CM_EDITCOPY));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(bytes));

    ASSERT_TRUE(view->EvCommand(tolvaneEditView::kCmShowUtf8));
    // As UTF-8, a byte that starts no valid character shows as U+FFFD; C4 BF
    // happens to be one (U+013F).
    EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("gr\uFFFD\uFFFD \uFFFD\u013F"));
    EXPECT_EQ(checked(), std::vector<unsigned>{tolvaneEditView::kCmShowUtf8});

    ASSERT_TRUE(view->EvCommand(tolvaneEditView::kCmShowCp437));
    EXPECT_EQ(edit->toPlainText(), dos);
    EXPECT_EQ(checked(), std::vector<unsigned>{tolvaneEditView::kCmShowCp437});
    // After three redecodings, the file on disk still holds the original bytes.
    EXPECT_EQ(read_file(doc->GetDocPath()), bytes);
    EXPECT_TRUE(boxes.empty());
    close_window(*doc);
}

TEST_F(TextViewTest, AUtf8TextStartsAsUtf8AndCanBeShownAsDosText) {
    const std::string bytes = "gr\xC3\xBC\xC3\x9F";
    TLZHFileDocument* doc = open_text(dir.file("UTF8.TXT", bytes));
    ASSERT_NE(doc, nullptr);
    tolvaneEditView* view = view_of<tolvaneEditView>(*doc);
    EXPECT_EQ(view->GetEncoding(), tolvane::TextEncoding::Utf8);
    EXPECT_EQ(view->GetEditWidget()->toPlainText(), QString::fromUtf8("grüß"));
    // As code page 437 each of the four UTF-8 bytes becomes a character of its own; switching back
    // to UTF-8 restores "grüß".
    view->EvCommand(tolvaneEditView::kCmShowCp437);
    EXPECT_EQ(view->GetEditWidget()->toPlainText(), QString::fromUtf8("gr├╝├ƒ"));
    view->EvCommand(tolvaneEditView::kCmShowUtf8);
    EXPECT_EQ(view->GetEditWidget()->toPlainText(), QString::fromUtf8("grüß"));
    close_window(*doc);
}

TEST_F(TextViewTest, CopyTakesTheSelectionAsPlainText) {
    TLZHFileDocument* doc = open_text(dir.file("A.TXT", "first line\nsecond line\n"));
    ASSERT_NE(doc, nullptr);
    tolvaneEditView* view = view_of<tolvaneEditView>(*doc);
    QPlainTextEdit* edit = view->GetEditWidget();
    QTextCursor cursor = edit->textCursor();
    // In "first line\nsecond line\n", offset 6 starts "line" and offset 17 ends "second", so the
    // selection spans the line break.
    cursor.setPosition(6);
    cursor.setPosition(17, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    ASSERT_TRUE(view->EvCommand(CM_EDITCOPY));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The clipboard holds "\n" at the line break, not the U+2029 paragraph separator that
    // QTextCursor::selectedText gives.
    EXPECT_EQ(data->text(), "line\nsecond");
    EXPECT_EQ(edit->toPlainText(), "first line\nsecond line\n") << "the text is unchanged";
    close_window(*doc);
}

TEST_F(TextViewTest, FindNextGoesOnAndAMissingTextIsReported) {
    TLZHFileDocument* doc = open_text(dir.file("NOTES.TXT", "cat dog cat bird"));
    ASSERT_NE(doc, nullptr);
    tolvaneEditView* view = view_of<tolvaneEditView>(*doc);
    // "cat" sits at offsets 0 and 8, so the first search selects 0 and find next moves on to 8.
    ASSERT_TRUE(view->FindText("cat", false, false));
    EXPECT_EQ(view->GetEditWidget()->textCursor().selectionStart(), 0);
    ASSERT_TRUE(view->EvCommand(CM_EDITFINDNEXT));
    EXPECT_EQ(view->GetEditWidget()->textCursor().selectionStart(), 8);
    EXPECT_TRUE(boxes.empty());

    // A failed search returns false and shows one box whose caption is the document's title.
    EXPECT_FALSE(view->FindText("fish", false, false));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot find \"fish\".");
    EXPECT_EQ(boxes[0].caption, "NOTES.TXT");
    close_window(*doc);
}

// The find dialog that the Find and Replace commands show over a text
// window, reached through its widgets as the user reaches it.
class FindDialogTest : public TextViewTest {
protected:
    // The dialog is looked up as a child of the edit widget, so it is found only after a Find or
    // Replace command has created it.
    static QDialog* dialog_of(const tolvaneEditView& view) {
        return view.GetEditWidget()->findChild<QDialog*>();
    }
    // The line edit that the label `text` names.
    static QLineEdit* field(const QDialog& dialog, const QString& text) {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == text) return qobject_cast<QLineEdit*>(label->buddy());
        return nullptr;
    }
    template <class Button>
    static Button* button(const QDialog& dialog, const QString& text) {
        for (Button* b : dialog.findChildren<Button*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    // Sets the cursor with no selection; the dialog's search starts from that position.
    static void put_cursor(QPlainTextEdit& edit, int position) {
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(position);
        edit.setTextCursor(cursor);
    }
};

TEST_F(FindDialogTest, FindNextInTheDialogSelectsTheTextOrSaysItIsMissing) {
    const std::string text = "cat dog Cat bird";
    TLZHFileDocument* doc = open_text(dir.file("NOTES.TXT", text));
    ASSERT_NE(doc, nullptr);
    tolvaneEditView* view = view_of<tolvaneEditView>(*doc);
    QPlainTextEdit* edit = view->GetEditWidget();
    ASSERT_TRUE(view->EvCommand(CM_EDITFIND));
    QDialog* dialog = dialog_of(*view);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Find");
    QPushButton* replace = button<QPushButton>(*dialog, "&Replace");
    ASSERT_NE(replace, nullptr);
    // The Find dialog still has a Replace button, but keeps it hidden.
    EXPECT_FALSE(replace->isVisible()) << "Find offers no replacing";
    QLineEdit* search = field(*dialog, "Fi&nd what:");
    QPushButton* find_next = button<QPushButton>(*dialog, "&Find Next");
    QCheckBox* match_case = button<QCheckBox>(*dialog, "Match &case");
    QRadioButton* up = button<QRadioButton>(*dialog, "&Up");
    QRadioButton* down = button<QRadioButton>(*dialog, "&Down");
    ASSERT_TRUE(search && find_next && match_case && up && down);

    struct Case {
        const char* search;
        bool match_case;
        bool backward;
        int cursor;  // where the search starts
        int found;   // start of the selection; -1: not found
    };
    // In "cat dog Cat bird" (cat at 0, dog at 4, Cat at 8, bird at 12): "CAT" from offset 1 with
    // case ignored skips the match at 0 and finds 8; "cat" searched up from 16 finds 8 first, but
    // with case matched it skips "Cat" and finds 0; "bird" searched up from 3 finds nothing,
    // because the search does not wrap around to the text after the cursor.
    const Case cases[] = {
        {"dog", false, false, 0, 4},  {"CAT", false, false, 1, 8}, {"cat", false, true, 16, 8},
        {"cat", true, true, 16, 0},   {"CAT", true, false, 0, -1}, {"fish", false, false, 0, -1},
        {"bird", false, true, 3, -1},
    };
    for (const Case& c : cases) {
        boxes.clear();
        put_cursor(*edit, c.cursor);
        search->setText(c.search);
        match_case->setChecked(c.match_case);
        (c.backward ? up : down)->setChecked(true);
        find_next->click();
        const QTextCursor cursor = edit->textCursor();
        if (c.found >= 0) {
            EXPECT_TRUE(boxes.empty()) << c.search;
            EXPECT_EQ(cursor.selectionStart(), c.found) << c.search;
            // The comparison is lowercased because, with Match case off, the selected match can
            // differ in case from the search text.
            EXPECT_EQ(cursor.selectedText().toLower(), QString(c.search).toLower()) << c.search;
        } else {
            ASSERT_EQ(boxes.size(), 1u) << c.search;
            EXPECT_EQ(boxes[0].text, std::string("Cannot find \"") + c.search + "\".");
            EXPECT_EQ(boxes[0].caption, "NOTES.TXT");
            EXPECT_FALSE(cursor.hasSelection()) << c.search;
        }
    }
    // Find next (F3) goes on with the dialog's last search.
    boxes.clear();
    search->setText("cat");
    match_case->setChecked(false);
    down->setChecked(true);
    put_cursor(*edit, 0);
    find_next->click();
    // Find next reuses "cat" with the dialog's options and moves on from the match at 0 to the one
    // at 8.
    ASSERT_TRUE(view->EvCommand(CM_EDITFINDNEXT));
    EXPECT_EQ(edit->textCursor().selectionStart(), 8);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(edit->toPlainText().toStdString(), text);
    close_window(*doc);
}

TEST_F(FindDialogTest, ReplaceChangesNoByteAndSaysSo) {
    const std::string text = "cat dog cat bird\n";
    const std::string path = dir.file("NOTES.TXT", text);
    TLZHFileDocument* doc = open_text(path);
    ASSERT_NE(doc, nullptr);
    tolvaneEditView* view = view_of<tolvaneEditView>(*doc);
    QPlainTextEdit* edit = view->GetEditWidget();
    // Replace is enabled even though the text is read-only; pressing it in the dialog answers with
    // a message instead of changing the text.
    TCommandEnabler enabler(CM_EDITREPLACE);
    ASSERT_TRUE(view->EvCommandEnable(enabler));
    EXPECT_TRUE(enabler.IsEnabled());
    ASSERT_TRUE(view->EvCommand(CM_EDITREPLACE));
    QDialog* dialog = dialog_of(*view);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Replace");
    QLineEdit* search = field(*dialog, "Fi&nd what:");
    QLineEdit* replacement = field(*dialog, "Re&place with:");
    ASSERT_TRUE(search && replacement);
    EXPECT_TRUE(replacement->isVisible());

    struct Case {
        const char* button;
        const char* search;
        std::string box;  // what the user is told
    };
    const std::string refused = "The text is read-only; nothing was replaced.";
    // The same refusal comes from Replace and from Replace All whenever the search text is
    // present; a missing search text is reported as not found instead.
    const Case cases[] = {
        {"&Replace", "dog", refused},
        {"Replace &All", "cat", refused},
        {"&Replace", "fish", "Cannot find \"fish\"."},  // nothing found to refuse
        {"Replace &All", "fish", "Cannot find \"fish\"."},
    };
    for (const Case& c : cases) {
        boxes.clear();
        put_cursor(*edit, 0);
        search->setText(c.search);
        replacement->setText("XXX");
        QPushButton* pressed = button<QPushButton>(*dialog, c.button);
        ASSERT_NE(pressed, nullptr) << c.button;
        EXPECT_TRUE(pressed->isVisible()) << c.button;
        pressed->click();
        ASSERT_EQ(boxes.size(), 1u) << c.button << " " << c.search;
        EXPECT_EQ(boxes[0].text, c.box) << c.button << " " << c.search;
        EXPECT_EQ(boxes[0].caption, "NOTES.TXT");
        EXPECT_EQ(edit->toPlainText().toStdString(), text) << c.button << " " << c.search;
        // isModified stays false, so the document holds no change that could be saved.
        EXPECT_FALSE(edit->document()->isModified()) << c.button << " " << c.search;
    }
    close_window(*doc);
    // After the window closes, the file on disk still holds the original bytes.
    EXPECT_EQ(read_file(path), text);
}

TEST_F(TextViewTest, EditingCommandsChangeNothing) {
    TLZHFileDocument* doc = open_text(dir.file("A.TXT", "keep me"));
    ASSERT_NE(doc, nullptr);
    tolvaneEditView* view = view_of<tolvaneEditView>(*doc);
    view->GetEditWidget()->selectAll();
    // Each editing command is disabled on the read-only text, yet it is still sent through
    // EvCommand to show that handling it changes nothing.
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
    // The title joins the member name and the archive name with " in ".
    EXPECT_EQ(doc->GetTitle(), "README.TXT in SAMPLE.ARC");
    EXPECT_EQ(edit_of(*doc)->toPlainText(), QString::fromStdString(text));
    // The document's path is an extracted copy of the member, not the member name itself; the copy
    // keeps the member's file name.
    const std::string copy = doc->GetDocPath();
    EXPECT_NE(copy, "README.TXT");
    EXPECT_EQ(std::filesystem::path(copy).filename(), "README.TXT");
    EXPECT_EQ(read_file(copy), text);
    EXPECT_NE(copy.find("tmp dir"), std::string::npos) << copy;

    // Closing the window removes the document from its parent's children and deletes the extracted
    // copy, while the archive itself stays.
    close_window(*doc);
    EXPECT_TRUE(parent.GetChildDocs().empty());
    EXPECT_FALSE(exists(copy));
    EXPECT_TRUE(exists(archive));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TextViewTest, AMissingMemberOpensNothing) {
    const std::string archive = arc_archive("SAMPLE.ARC", {{"README.TXT", "x"}});
    ArchiveDoc parent(archive);
    // A name that is not in the archive opens nothing and adds no child document; the last box
    // shown uses the title the member would have had as its caption.
    EXPECT_EQ(open_text("MISSING.TXT", &parent), nullptr);
    EXPECT_TRUE(parent.GetChildDocs().empty());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Unable to open document.");
    EXPECT_EQ(boxes.back().caption, "MISSING.TXT in SAMPLE.ARC");
}

}  // namespace
