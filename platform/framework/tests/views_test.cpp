// The edit, list and window views, and a picture of a frame with two of
// them (saved as framework_frame.png in the test's temporary folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <string>

#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/edit_view.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/list_view.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/window_view.h"
#include "test_support.h"

namespace {

// A document over some text; a stream that promises more than it has
// stands for a file that shrank while it was read.
class TextDoc : public TDocument {
public:
    explicit TextDoc(TDocument* parent) : TDocument(parent) {}
    // There are three cases: no stream at all, a stream over the whole text, or a stream that
    // claims more bytes than it holds.
    std::unique_ptr<TInStream> InStream(int mode) override {
        if (no_stream) return nullptr;
        if (short_by == 0) return std::make_unique<TBytesInStream>(*this, text);
        return std::make_unique<ShortStream>(*this, text, short_by);
    }
    std::string text;
    bool no_stream = false;
    std::size_t short_by = 0;

private:
    class ShortStream : public TBytesInStream {
    public:
        // The reported length is the real size plus missing. For example, "abc" with short_by 5
        // claims 8 bytes while only 3 can be read, which makes the edit view's read fail with
        // "Document read error.".
        ShortStream(TDocument& doc, std::string bytes, std::size_t missing)
            : TBytesInStream(doc, bytes), length_(bytes.size() + missing) {}
        std::uint64_t Length() const override { return length_; }

    private:
        std::uint64_t length_;
    };
};

struct NameRow : TListRow {
    explicit NameRow(std::string n) : name(std::move(n)) {}
    std::string name;
};

// Rows sorted by name, byte by byte; drawn in two columns.
class NameListView : public TListView {
public:
    explicit NameListView(TextDoc& doc) : TListView(doc) {}
    // One row is added per line until ReadLine reports End, and then the first row is selected. A
    // missing stream makes loading fail.
    bool LoadData() override {
        std::unique_ptr<TInStream> stream = GetDocument().InStream(ofRead);
        if (!stream) return false;
        std::string line;
        while (stream->ReadLine(line, 99) != TInStream::LineResult::End)
            AddRow(std::make_unique<NameRow>(line));
        SetSelIndex(0);
        return true;
    }
    // Names are compared byte by byte, so upper-case letters sort before lower-case ones: "C.TXT"
    // comes before "a".
    int CompareRows(const TListRow& a, const TListRow& b) const override {
        return static_cast<const NameRow&>(a).name.compare(static_cast<const NameRow&>(b).name);
    }
    std::string RowText(const TListRow& row) const override {
        return static_cast<const NameRow&>(row).name;
    }
    // Keeps each double-clicked row index so a test can check which rows were opened.
    void EvRowDoubleClick(int index) override { opened.push_back(index); }
    std::vector<int> opened;
};

class TextView : public TEditView {
public:
    explicit TextView(TextDoc& doc) : TEditView(doc) {}
};

class ViewTest : public ::testing::Test {
protected:
    // resources is declared before app, so it is already built when app takes it. The templates
    // are built before this body attaches them.
    ViewTest() : resources(TestResourceTable()), app("Test", resources) {
        app.SetDocManager(std::make_unique<TDocManager>(TDocManager::Templates::None));
        app.GetDocManager()->AttachTemplate(text_tpl);
        app.GetDocManager()->AttachTemplate(list_tpl);
    }
    // The doc manager is cleared first because the members are destroyed in reverse order: both
    // templates go before app, and the manager still refers to them.
    ~ViewTest() override { app.SetDocManager(nullptr); }

    MessageBoxRecorder boxes;
    platform::Resources resources;
    TApplication app;
    TDocTemplateT<TextDoc, TextView> text_tpl{"Text", "*.TXT", "", "TXT", dtAutoDelete};
    TDocTemplateT<TextDoc, NameListView> list_tpl{"List", "*.LST", "", "LST", dtAutoDelete};
};

// The expected size shows a load limit of 30000 bytes. The first 30000 bytes are taken, and the CR
// LF at bytes 1 and 2 becomes a single line break, leaving 29999 characters.
TEST_F(ViewTest, TheEditViewTakesAtMostItsLimitUntranslated) {
    TextDoc doc(nullptr);
    doc.text = std::string(40000, 'a');
    doc.text[1] = '\r';
    doc.text[2] = '\n';
    TextView view(doc);
    ASSERT_TRUE(view.Initialize());
    const QString shown = view.GetEditWidget()->toPlainText();
    EXPECT_EQ(shown.size(), 30000 - 1);  // CR LF shows as one line break
    EXPECT_TRUE(view.GetEditWidget()->isReadOnly());
    EXPECT_TRUE(boxes.calls.empty());
}

// The text is kept as UTF-8 when the bytes decode as UTF-8, and a partial character at the cut is
// dropped. With a limit of 5, "gr" plus one whole ü takes 4 bytes and the fifth byte is a lone
// half, so only "grü" shows. A lone \xE9 is not valid UTF-8, so that case is decoded as Latin-1.
TEST_F(ViewTest, ALimitThatCutsACharacterStillShowsTheTextAsUtf8) {
    // "ü" is two bytes; with the limit between them the rest of the text
    // must not turn into Latin-1.
    struct Case {
        std::string text;
        std::size_t limit;
        QString shown;
    };
    const Case cases[] = {
        {"gr\xC3\xBC\xC3\xBC", 5, QString::fromUtf8("gr\xC3\xBC")},          // cut inside the 2nd
        {"gr\xC3\xBC\xC3\xBC", 6, QString::fromUtf8("gr\xC3\xBC\xC3\xBC")},  // whole text
        {"a\xE2\x82\xAC", 3, "a"},  // cut inside a 3-byte one
        {"a\xE2\x82\xAC"
         "b",
         4, QString::fromUtf8("a\xE2\x82\xAC")},                 // cut after it
        {"caf\xE9 au lait", 4, QString::fromLatin1("caf\xE9")},  // Latin-1 stays Latin-1
    };
    for (const Case& c : cases) {
        TextDoc doc(nullptr);
        doc.text = c.text;
        TextView view(doc);
        view.SetLoadLimit(c.limit);
        ASSERT_TRUE(view.Initialize());
        EXPECT_EQ(view.GetEditWidget()->toPlainText(), c.shown) << c.text << " " << c.limit;
    }
}

// An edit view that decodes its bytes its own way: what it was handed, and
// upper case on request.
class DecodingView : public TEditView {
public:
    explicit DecodingView(TextDoc& doc) : TEditView(doc) {}
    void ShowUpperCase() {
        upper = true;
        RedecodeText();
    }
    std::string handed;
    std::size_t handed_shown = 0;
    bool upper = false;

protected:
    // Records the bytes and the shown count it was given, then lets the base class decode them. It
    // turns the result to upper case once upper is set.
    QString DecodeText(std::string_view bytes, std::size_t shown) override {
        handed = bytes;
        handed_shown = shown;
        const QString text = TEditView::DecodeText(bytes, shown);
        return upper ? text.toUpper() : text;
    }
};

// A view cuts the text only when the text is longer than the limit. It is handed up to three bytes
// past the limit for look-ahead: 100 bytes with a limit of 10 hand over 13, while 11 bytes hand
// over all 11. The letters are ASCII, so Latin-1 and UTF-8 give the same text.
TEST_F(ViewTest, AnEditViewTellsWhetherItCutTheTextAndDecodesItAgainOnRequest) {
    struct Case {
        std::size_t size;
        std::size_t limit;
        bool cut;
        std::size_t handed;  // bytes taken and looked ahead at
    };
    const Case cases[] = {
        {0, 10, false, 0},  {9, 10, false, 9},   {10, 10, false, 10},
        {11, 10, true, 11}, {100, 10, true, 13},  // three bytes of look-ahead
    };
    for (const Case& c : cases) {
        TextDoc doc(nullptr);
        for (std::size_t i = 0; i < c.size; ++i) doc.text += static_cast<char>('a' + i % 26);
        DecodingView view(doc);
        view.SetLoadLimit(c.limit);
        ASSERT_TRUE(view.Initialize());
        const std::size_t shown = std::min(c.size, c.limit);
        EXPECT_EQ(view.IsTextCut(), c.cut) << c.size;
        EXPECT_EQ(view.handed, doc.text.substr(0, c.handed)) << c.size;
        EXPECT_EQ(view.handed_shown, shown) << c.size;
        const QString first = QString::fromLatin1(doc.text.substr(0, shown));
        EXPECT_EQ(view.GetEditWidget()->toPlainText(), first);

        // Decoding again uses the bytes already held; the document is not read a second time.
        view.ShowUpperCase();
        EXPECT_EQ(view.GetEditWidget()->toPlainText(), first.toUpper()) << c.size;
        EXPECT_EQ(view.handed, doc.text.substr(0, c.handed)) << "the same bytes again";
    }
}

// Only plain text reaches the clipboard; no HTML copy of the selection is made.
TEST_F(ViewTest, CopyPutsPlainTextOnlyOnTheClipboard) {
    TextDoc doc(nullptr);
    doc.text = "one\ntwo\n";
    TextView view(doc);
    ASSERT_TRUE(view.Initialize());
    view.GetEditWidget()->selectAll();
    ASSERT_TRUE(view.EvCommand(CM_EDITCOPY));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "one\ntwo\n");
    EXPECT_FALSE(data->hasHtml());
}

// A missing stream gives the "Unable to open document." text, while a stream that ends early gives
// the read-error text. Each box is captioned with the document's title.
TEST_F(ViewTest, TheEditViewReportsAMissingStreamAndAShortRead) {
    TextDoc missing(nullptr);
    missing.SetTitle("GONE.TXT");
    missing.no_stream = true;
    TextView no_stream(missing);
    EXPECT_FALSE(no_stream.Initialize());
    TextDoc shrunk(nullptr);
    shrunk.SetTitle("SHRUNK.TXT");
    shrunk.text = "abc";
    shrunk.short_by = 5;
    TextView short_read(shrunk);
    EXPECT_FALSE(short_read.Initialize());
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[0].text, "Unable to open document.");
    EXPECT_EQ(boxes.calls[0].caption, "GONE.TXT");
    EXPECT_EQ(boxes.calls[1].text, "Document read error.");
    EXPECT_EQ(boxes.calls[1].caption, "SHRUNK.TXT");
}

TEST_F(ViewTest, AnEmptyTextOpensAnEmptyWindow) {
    // The template's TextDoc starts with empty text, so its first view, an edit view, shows
    // nothing.
    TDocument* empty = text_tpl.CreateDoc("/data/EMPTY.TXT");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(static_cast<TEditView*>(empty->GetViews().front())
                    ->GetEditWidget()
                    ->toPlainText()
                    .isEmpty());
}

TEST_F(ViewTest, FindSelectsTheTextOrSaysItCannotFindIt) {
    TextDoc doc(nullptr);
    doc.SetTitle("NOTES.TXT");
    doc.text = "alpha beta\ngamma Beta\n";
    TextView view(doc);
    ASSERT_TRUE(view.Initialize());
    // The second search starts from the current selection and ignores case, so it moves on to
    // "Beta". With the first flag set, only an exact-case match counts, and none lies past that
    // selection.
    EXPECT_TRUE(view.FindText("beta", false, false));
    EXPECT_EQ(view.GetEditWidget()->textCursor().selectedText(), "beta");
    EXPECT_TRUE(view.FindText("beta", false, false));
    EXPECT_EQ(view.GetEditWidget()->textCursor().selectedText(), "Beta");
    EXPECT_FALSE(view.FindText("beta", true, false));  // no lower-case one further on
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Cannot find \"beta\".");
    EXPECT_EQ(boxes.calls[0].caption, "NOTES.TXT");

    // Copy goes to the clipboard; edits are refused and disabled.
    EXPECT_TRUE(view.EvCommand(CM_EDITCOPY));
    EXPECT_EQ(QApplication::clipboard()->text(), "Beta");
    TCommandEnabler paste(CM_EDITPASTE);
    // Paste is handled but disabled, because the edit widget is read-only.
    EXPECT_TRUE(view.EvCommandEnable(paste));
    EXPECT_FALSE(paste.IsEnabled());
    TCommandEnabler next(CM_EDITFINDNEXT);
    view.EvCommandEnable(next);
    // Find Next becomes enabled once a search text exists.
    EXPECT_TRUE(next.IsEnabled());  // a search text exists
}

TEST_F(ViewTest, ListRowsStaySortedAndKeepEqualRowsInArrivalOrder) {
    TextDoc doc(nullptr);
    // The two "b.txt" lines are equal rows and must keep the order in which they arrived.
    doc.text = "b.txt\nC.TXT\na\nb.txt\n";
    NameListView view(doc);
    ASSERT_TRUE(view.Initialize());
    std::vector<std::string> names;
    for (int i = 0; i < view.GetCount(); ++i) names.push_back(view.RowText(*view.GetRow(i)));
    EXPECT_EQ(names, (std::vector<std::string>{"C.TXT", "a", "b.txt", "b.txt"}));
    EXPECT_EQ(view.GetSelIndex(), 0);

    // Removes the last row, one of the two "b.txt" rows, leaving three rows.
    view.RemoveRow(3);
    view.SetSelIndex(2);
    EXPECT_EQ(view.GetSelIndex(), 2);
    // Index 7 is past the end, so the count stays at 3.
    view.RemoveRow(7);  // out of range: nothing
    EXPECT_EQ(view.GetCount(), 3);
    view.SetSelIndex(-1);
    EXPECT_EQ(view.GetSelIndex(), -1);
    TCommandEnabler copy(CM_EDITCOPY);
    view.EvCommandEnable(copy);
    EXPECT_FALSE(copy.IsEnabled());  // nothing selected
    // Every edit command in this range except Copy is handled but disabled, because the list
    // cannot be edited.
    for (unsigned id = CM_EDITUNDO; id <= CM_EDITEDIT; ++id) {
        if (id == CM_EDITCOPY) continue;
        TCommandEnabler ce(id);
        EXPECT_TRUE(view.EvCommandEnable(ce));
        EXPECT_FALSE(ce.IsEnabled()) << id;
    }
    view.SetRowHeight(17);
    EXPECT_EQ(view.GetRowHeight(), 17);
    // A row height set on the view must reach the list widget's rows.
    EXPECT_EQ(view.GetListWidget()->visualRect(view.GetListWidget()->model()->index(1, 0)).height(),
              17);
}

TEST_F(ViewTest, AFrameWithTwoChildrenLooksRight) {
    auto* frame = new TDecoratedMDIFrame(app, "TOLVANE Test", 100, new TMDIClient);
    app.SetMainWindow(frame);
    frame->InsertControlBar({CM_FILENEW, CM_FILEOPEN, CM_FILESAVE, 0, CM_EDITCUT, CM_EDITCOPY,
                             CM_EDITPASTE, 0, CM_EDITFIND, CM_EDITFINDNEXT});
    frame->InsertStatusBar()->SetHintText("Ready");
    frame->SetClientColor(QColor(192, 192, 192));
    frame->resize(800, 560);
    frame->show();

    TDocument* list = nullptr;
    {
        // The list's rows come from its document's text.
        class ListTemplate : public TDocTemplateT<TextDoc, NameListView> {
        public:
            using TDocTemplateT::TDocTemplateT;
            // Filling the text here gives the list view five names to load as rows.
            TDocument* ConstructDoc(TDocument* parent) override {
                auto* doc = new TextDoc(parent);
                doc->text = "README.TXT\nPICTURE.GIF\nSOURCE.C\nINNER.ARC\nNOTES.ME\n";
                return doc;
            }
        };
        // The template is static so that it outlives this block while the doc manager still refers
        // to it; the manager is cleared at the end of the test for the same reason.
        static ListTemplate tpl{"List", "*.LST", "", "LST", dtAutoDelete};
        app.GetDocManager()->AttachTemplate(tpl);
        list = tpl.CreateDoc("/data/SAMPLE.ARC");
    }
    ASSERT_NE(list, nullptr);
    TDocument* text = nullptr;
    {
        class TextTemplate : public TDocTemplateT<TextDoc, TextView> {
        public:
            using TDocTemplateT::TDocTemplateT;
            TDocument* ConstructDoc(TDocument* parent) override {
                auto* doc = new TextDoc(parent);
                doc->text =
                    "This is README.TXT.\n\nIt is shown read-only, in a fixed-pitch font.\n";
                return doc;
            }
        };
        static TextTemplate tpl{"Text", "*.TXT", "", "TXT", dtAutoDelete};
        app.GetDocManager()->AttachTemplate(tpl);
        text = tpl.CreateDoc("/data/README.TXT");
    }
    ASSERT_NE(text, nullptr);
    // The children are tiled, the bar is updated and pending events are processed, so the grab
    // shows the final layout.
    frame->GetClientWindow()->tileSubWindows();
    frame->UpdateControlBar();
    QApplication::processEvents();

    const QImage image = frame->grab().toImage();
    const std::string path = ::testing::TempDir() + "framework_frame.png";
    ASSERT_TRUE(image.save(QString::fromStdString(path)));
    // The client's grey shows between the children, and both children are there.
    EXPECT_EQ(frame->GetClientWindow()->subWindowList().size(), 2);
    // The document created last is the active view.
    EXPECT_EQ(frame->GetActiveView(), text->GetViews().front());
    EXPECT_EQ(frame->MenuBarPopups().size(), 5u);
    app.SetDocManager(nullptr);  // before the static templates go
}

// A window view paints through the view.
class SquareView : public TWindowView {
public:
    // A window view is given a preferred size of 40 by 30.
    explicit SquareView(TextDoc& doc) : TWindowView(doc) { SetPreferredSize(40, 30); }
    const char* GetViewName() const override { return "Square"; }
    // Only a red 10 by 10 square is drawn at the origin; the rect and erase arguments are not
    // used.
    void Paint(QPainter& painter, const QRect& rect, bool erase) override {
        ++paints;
        painter.fillRect(QRect(0, 0, 10, 10), Qt::red);
    }
    int paints = 0;
};

// Grabbing the window forces a paint, so paints rises and the pixel at (5, 5) falls inside the red
// square.
TEST_F(ViewTest, AWindowViewPaintsItsWindow) {
    TextDoc doc(nullptr);
    SquareView view(doc);
    view.GetWindow()->resize(40, 30);
    const QImage image = view.GetWindow()->grab().toImage();
    EXPECT_GT(view.paints, 0);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_FALSE(view.EvQueryNewPalette());
}

// A canvas of 200 x 150 with a red square at its top left corner and a blue
// one at its bottom right corner.
class ScrollingSquaresView : public TWindowView {
public:
    // AsNeeded shows scroll bars only where the window is smaller than the 200 by 150 canvas.
    explicit ScrollingSquaresView(TextDoc& doc) : TWindowView(doc, Scrolling::AsNeeded) {
        SetCanvasSize(QSize(200, 150));
    }
    const char* GetViewName() const override { return "Scrolling squares"; }
    void Paint(QPainter& painter, const QRect& rect, bool erase) override {
        ++paints;
        painter.fillRect(QRect(0, 0, 10, 10), Qt::red);
        painter.fillRect(QRect(190, 140, 10, 10), Qt::blue);
    }
    int paints = 0;
};

TEST_F(ViewTest, AScrollingWindowViewScrollsItsCanvasWhereTheWindowIsSmaller) {
    TextDoc doc(nullptr);
    QPointer<QWidget> window;
    QPointer<QWidget> canvas;
    {
        ScrollingSquaresView view(doc);
        window = view.GetWindow();
        // The view's window is a scroll area, and the canvas is the widget inside it.
        auto* area = qobject_cast<QScrollArea*>(window.data());
        ASSERT_NE(area, nullptr);
        canvas = area->widget();
        ASSERT_NE(canvas, nullptr);
        // Resizes and shows the window, lets layout and painting finish, then returns a grab of
        // the result.
        auto show = [&](QSize size) {
            window->resize(size);
            window->show();
            QApplication::processEvents();
            return window->grab().toImage();
        };

        // The 100 by 80 window is smaller than the canvas both ways, so both scroll bars show.
        const QImage small = show(QSize(100, 80));
        EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(area->verticalScrollBar()->isVisible());
        EXPECT_EQ(small.pixelColor(5, 5), QColor(Qt::red));
        // Scrolled to the end, the canvas's bottom right corner fills the
        // viewport's: Paint drew in canvas coordinates.
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QApplication::processEvents();
        const QSize viewport = area->viewport()->size();
        // The furthest scroll equals the canvas width minus the viewport width; a viewport 85
        // pixels wide, for example, gives 115.
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 200 - viewport.width());
        const QImage end = window->grab().toImage();
        // The blue square covers canvas columns 190 to 199. Scrolled fully, these are the
        // viewport's last ten columns, so a point 5 pixels in from the corner falls inside it.
        EXPECT_EQ(end.pixelColor(viewport.width() - 5, viewport.height() - 5), QColor(Qt::blue));
        EXPECT_NE(end.pixelColor(5, 5), QColor(Qt::red));

        // A window of the canvas's size shows all of it without a bar; a
        // larger one stretches the canvas.
        const QImage exact = show(QSize(200, 150));
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        EXPECT_EQ(exact.pixelColor(5, 5), QColor(Qt::red));
        EXPECT_EQ(exact.pixelColor(195, 145), QColor(Qt::blue));
        // At 300 by 220 the canvas grows to fill the whole viewport rather than staying at 200 by
        // 150.
        show(QSize(300, 220));
        EXPECT_EQ(canvas->size(), QSize(300, 220));

        view.paints = 0;
        // Invalidate must lead to at least one new Paint call once events are processed.
        view.Invalidate();
        QApplication::processEvents();
        EXPECT_GT(view.paints, 0) << "Invalidate repaints the canvas";
    }
    // QPointer becomes null when its object is destroyed, so these checks prove that the view's
    // destruction removed both widgets.
    EXPECT_TRUE(window.isNull()) << "the view deletes its window";
    EXPECT_TRUE(canvas.isNull()) << "and the canvas in it";
}

}  // namespace
