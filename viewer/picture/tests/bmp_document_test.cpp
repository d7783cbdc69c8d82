// The picture document and its window: files and members read by the
// graphics library, shown unscaled at the top left of the window.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "bmp_document.h"
#include "bmp_view.h"
#include "corax32_files.h"
#include "dib_builder.h"
#include "member_fixture.h"
#include "picture_window_size.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/objects.h"

namespace {

using PictureTemplate = TDocTemplateT<TLZHBmpDocument, TLZHBmpView>;

const std::vector<QRgb> kTable = {qRgb(200, 0, 0), qRgb(0, 150, 0), qRgb(0, 0, 250),
                                  qRgb(255, 255, 0)};

// A colour of its own for every pixel of a picture up to 256 x 256.
QRgb position_colour(int x, int y) { return qRgb(x % 256, y % 256, (x / 256) * 64 + 77); }

class PictureTest : public MemberTest {
protected:
    TLZHBmpDocument* open_picture(const std::string& path, TDocument* parent = nullptr) {
        return open<TLZHBmpDocument>(tpl, path, parent);
    }
    static TLZHBmpView* view(const TDocument& doc) { return view_of<TLZHBmpView>(doc); }
    static void close_window(TDocument& doc) { delete doc.GetViews().front(); }

    // An 8-bit BMP of the four table colours in stripes.
    std::string palette_bmp(const std::string& path, int width = 40, int height = 30) {
        std::vector<QRgb> table = kTable;
        table.resize(256, qRgb(0, 0, 0));
        EXPECT_TRUE(write_bmp(
            path, dib_bytes(width, height, 8, table, [](int x, int) { return (x / 10) % 4; })));
        return path;
    }
    // A 24-bit BMP with a colour of its own at every pixel.
    std::string true_colour_bmp(const std::string& path, int width, int height) {
        EXPECT_TRUE(write_bmp(path, dib_bytes(width, height, 24, {}, position_colour)));
        return path;
    }

    // The scrolling frame that is the picture's window.
    static QScrollArea* scroll_area(TLZHBmpView& v) {
        return qobject_cast<QScrollArea*>(v.GetWindow());
    }

    // The window on the screen, `size` large, as the user sees it.
    static QImage shown(TLZHBmpView& v, QSize size) {
        QWidget* window = v.GetWindow();
        window->resize(size);
        window->show();
        QApplication::processEvents();
        return window->grab().toImage();
    }

    PictureTemplate tpl{"Bitmap (*.BMP)", "*.BMP", "", "BMP", kViewerTemplateFlags};
    // No installed import filters from the user's own configuration.
    ScopedEnv registry_{"REGISTRY_INI", dir.path() + "no-registry.ini"};
};

TEST_F(PictureTest, APictureWithAColourTableKeepsItAsItsPalette) {
    TLZHBmpDocument* doc = open_picture(palette_bmp(dir.path() + "STRIPES.BMP"));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->GetBitmap(), nullptr);
    EXPECT_TRUE(doc->IsOpen());
    const QImage& bitmap = *doc->GetBitmap();
    EXPECT_EQ(bitmap.size(), QSize(40, 30));
    for (int x : {0, 9, 10, 25, 39}) EXPECT_EQ(bitmap.pixel(x, 12), kTable[(x / 10) % 4]) << x;
    ASSERT_NE(doc->GetPalette(), nullptr);
    EXPECT_FALSE(doc->GetPalette()->IsDefault());
    const QList<QRgb>& colours = doc->GetPalette()->Colours();
    ASSERT_GE(colours.size(), 4);
    EXPECT_EQ(colours.mid(0, 4), QList<QRgb>(kTable.begin(), kTable.end()));

    TLZHBmpView* v = view(*doc);
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v->GetViewName(), "TLZHBmpView");
    EXPECT_EQ(v->GetPreferredWidth(), 40);
    EXPECT_EQ(v->GetPreferredHeight(), 30);
    EXPECT_EQ(v->GetMenuId(), 0u);
    EXPECT_TRUE(boxes.empty());
    close_window(*doc);
}

TEST_F(PictureTest, ATrueColourPictureUsesTheDefaultPalette) {
    TLZHBmpDocument* doc = open_picture(true_colour_bmp(dir.path() + "TRUE.BMP", 20, 10));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->GetBitmap(), nullptr);
    EXPECT_EQ(doc->GetBitmap()->pixel(13, 7), position_colour(13, 7));
    ASSERT_NE(doc->GetPalette(), nullptr);
    EXPECT_TRUE(doc->GetPalette()->IsDefault());
    close_window(*doc);
}

// How far the shown viewport of `v` differs from the picture's pixels
// starting at `origin`: the count of wrong pixels.
int wrong_pixels(TLZHBmpView& v, const QImage& shot, QPoint origin) {
    const QRect viewport = qobject_cast<QScrollArea*>(v.GetWindow())->viewport()->geometry();
    int wrong = 0;
    for (int y = 0; y < viewport.height(); ++y)
        for (int x = 0; x < viewport.width(); ++x)
            if (shot.pixel(viewport.x() + x, viewport.y() + y) !=
                position_colour(origin.x() + x, origin.y() + y))
                ++wrong;
    return wrong;
}

TEST_F(PictureTest, APictureLargerThanTheWindowScrolls) {
    TLZHBmpDocument* doc = open_picture(true_colour_bmp(dir.path() + "BIG.BMP", 300, 200));
    ASSERT_NE(doc, nullptr);
    TLZHBmpView* v = view(*doc);
    EXPECT_EQ(v->GetPreferredWidth(), 300);
    EXPECT_EQ(v->GetPreferredHeight(), 200);
    QScrollArea* area = scroll_area(*v);
    ASSERT_NE(area, nullptr);

    const QImage small = shown(*v, QSize(120, 90));
    ASSERT_EQ(small.size(), QSize(120, 90));
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    const QSize viewport = area->viewport()->size();
    ASSERT_LT(viewport.width(), 120);
    ASSERT_LT(viewport.height(), 90);
    EXPECT_EQ(wrong_pixels(*v, small, {0, 0}), 0) << "unscaled, from the top left corner";

    // Scrolled to the end: the bottom right corner of the picture, still
    // unscaled, reached by steps so that the strips scrolled in are painted.
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + 37);
            QApplication::processEvents();
        }
    }
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 300 - viewport.width());
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 200 - viewport.height());
    const QImage end = area->grab().toImage();
    const QPoint origin(300 - viewport.width(), 200 - viewport.height());
    EXPECT_EQ(wrong_pixels(*v, end, origin), 0);
    EXPECT_EQ(end.pixel(viewport.width() - 1, viewport.height() - 1), position_colour(299, 199));

    // A window larger than the picture shows it whole, the background beyond
    // it, and no scroll bar.
    const QImage large = shown(*v, QSize(340, 230));
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(large.pixel(0, 0), position_colour(0, 0));
    EXPECT_EQ(large.pixel(299, 199), position_colour(299, 199));
    const QRgb background = v->GetWindow()->palette().color(QPalette::Window).rgb();
    EXPECT_EQ(large.pixel(320, 10), background);
    EXPECT_EQ(large.pixel(10, 215), background);

    // A window just the picture's size needs no scroll bar either.
    const QImage exact = shown(*v, QSize(300, 200));
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(wrong_pixels(*v, exact, {0, 0}), 0);
    close_window(*doc);
}

// A picture larger than the screen opens in a window that fits on it, and
// scrolls; one wider than the screen but low keeps its height, plus room
// for the bar it scrolls with.
TEST_F(PictureTest, APictureLargerThanTheScreenAsksForAWindowThatFits) {
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QSize room = PictureWindowRoom(nullptr);
    ASSERT_LT(room.width(), screen.width());
    ASSERT_LT(room.height(), screen.height());

    const QSize huge = screen * 2;
    TLZHBmpDocument* doc =
        open_picture(palette_bmp(dir.path() + "HUGE.BMP", huge.width(), huge.height()));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->GetBitmap(), nullptr);
    EXPECT_EQ(doc->GetBitmap()->size(), huge);
    EXPECT_EQ(QSize(view(*doc)->GetPreferredWidth(), view(*doc)->GetPreferredHeight()), room);
    close_window(*doc);

    TLZHBmpDocument* wide =
        open_picture(palette_bmp(dir.path() + "WIDE.BMP", screen.width() + 100, 50));
    ASSERT_NE(wide, nullptr);
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(view(*wide)->GetPreferredWidth(), room.width());
    EXPECT_EQ(view(*wide)->GetPreferredHeight(), 50 + bar);
    close_window(*wide);
}

// The graphics library cuts the name it is given at the first ';'. A path
// holding ';' is still read whole: a decoy picture where the cut path would
// lead is never read instead.
TEST_F(PictureTest, ASemicolonInThePathIsKept) {
    const std::string folder = dir.path() + "odd; folder x/";
    std::filesystem::create_directories(folder);
    palette_bmp(dir.path() + "odd", 7, 5);  // the decoy
    for (const char* name : {"PIC.BMP", "my; pic.bmp", "two;;semi colons.BMP"}) {
        TLZHBmpDocument* doc = open_picture(palette_bmp(folder + name));
        ASSERT_NE(doc, nullptr) << name;
        ASSERT_NE(doc->GetBitmap(), nullptr) << name;
        EXPECT_EQ(doc->GetBitmap()->size(), QSize(40, 30)) << name;
        close_window(*doc);
    }
    // The format still comes from the name: a ';' path of no known
    // extension opens an empty window without a message.
    TLZHBmpDocument* unknown = open_picture(dir.file("odd; folder x/DATA;1", "whatever"));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetBitmap(), nullptr);
    close_window(*unknown);
    // A damaged picture under a ';' path is reported once, as any other.
    TLZHBmpDocument* broken = open_picture(dir.file("odd; folder x/BAD;2.BMP", "BM not a bitmap"));
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetBitmap(), nullptr);
    EXPECT_EQ(boxes.size(), 1u);
    close_window(*broken);
}

// A member whose name holds ';' and blanks, from an archive in a folder
// holding both: its copy's path holds them too.
TEST_F(PictureTest, AMemberNamedWithASemicolonOpens) {
    const std::string member = "A;B C.BMP";
    const std::string source = dir.path() + "src; x/";
    std::filesystem::create_directories(source);
    palette_bmp(source + member, 24, 16);
    const std::string archive = dir.path() + "src; x/PICS; OLD.ARC";
    ASSERT_EQ(CxAppendDirect(nullptr, archive.c_str(), source.c_str(),
                             cx_join_files({member}).c_str(), ARF_NOPATHS, nullptr),
              CX_OK);
    ArchiveDoc parent(archive);
    TLZHBmpDocument* doc = open_picture(member, &parent);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetMemberName(), member);
    EXPECT_NE(doc->GetDocPath().find(member), std::string::npos) << doc->GetDocPath();
    ASSERT_NE(doc->GetBitmap(), nullptr);
    EXPECT_EQ(doc->GetBitmap()->size(), QSize(24, 16));
    EXPECT_TRUE(boxes.empty());
    close_window(*doc);
}

// A picture in a folder with a blank, or with a blank in its own name, is
// read like any other.
TEST_F(PictureTest, BlanksInThePathAreKept) {
    for (const char* name : {"My Pictures/PIC.BMP", "holiday photo.bmp", "a b/c d.bmp"}) {
        const std::string path = dir.path() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        TLZHBmpDocument* doc = open_picture(palette_bmp(path));
        ASSERT_NE(doc, nullptr) << name;
        EXPECT_NE(doc->GetBitmap(), nullptr) << name;
        close_window(*doc);
    }
    EXPECT_TRUE(boxes.empty());
}

// The window opens empty for a picture the library cannot read: the
// library reports a damaged file itself, a name of no known format silently.
TEST_F(PictureTest, UnreadablePicturesOpenAnEmptyWindow) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t messages;
    };
    const Case cases[] = {
        {"BROKEN.BMP", "BM this is not a bitmap", 1},
        {"EMPTY.BMP", "", 1},
        {"DATA.XYZ", "whatever", 0},
        {"NOEXTENSION", "whatever", 0},
    };
    for (const Case& c : cases) {
        boxes.clear();
        TLZHBmpDocument* doc = open_picture(dir.file(c.name, c.bytes));
        ASSERT_NE(doc, nullptr) << c.name;
        EXPECT_EQ(doc->GetBitmap(), nullptr) << c.name;
        EXPECT_EQ(doc->GetPalette(), nullptr) << c.name;
        EXPECT_FALSE(doc->IsOpen()) << c.name;
        TLZHBmpView* v = view(*doc);
        ASSERT_NE(v, nullptr) << c.name;
        EXPECT_EQ(v->GetPreferredWidth(), 0) << c.name;
        EXPECT_EQ(boxes.size(), c.messages) << c.name;
        for (const auto& box : boxes) EXPECT_NE(box.text, "Unable to open document.");
        const QImage empty = shown(*v, QSize(50, 40));
        EXPECT_EQ(empty.pixel(25, 20), v->GetWindow()->palette().color(QPalette::Window).rgb());
        close_window(*doc);
    }
}

TEST_F(PictureTest, AMissingFileDoesNotOpen) {
    EXPECT_EQ(open_picture(dir.path() + "GONE.BMP"), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unable to open document.");
}

// A vector picture is rendered into a 640 x 480 bitmap.
TEST_F(PictureTest, AMetafileArrivesAsA640By480Bitmap) {
    HDC dc = CreateMetaFileA(nullptr);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, 1000, 500, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, red);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 0, 0, 1001, 501);
    SelectObject(dc, old);
    DeleteObject(red);
    HMETAFILE metafile = CloseMetaFile(dc);
    ASSERT_NE(metafile, nullptr);
    const std::string path = dir.path() + "DRAWING.WMF";
    ASSERT_EQ(ipMeta2Wmf(path.c_str(), 0, nullptr, metafile, nullptr), 0);
    DeleteMetaFile(metafile);

    PictureTemplate any{"Pictures", "*.BMP;*.WMF", "", "BMP", kViewerTemplateFlags};
    TLZHBmpDocument* doc = open<TLZHBmpDocument>(any, path);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->GetBitmap(), nullptr);
    EXPECT_EQ(doc->GetBitmap()->size(), QSize(640, 480));
    EXPECT_EQ(doc->GetBitmap()->pixel(320, 240), qRgb(255, 0, 0));
    EXPECT_EQ(view(*doc)->GetPreferredWidth(), 640);
    EXPECT_EQ(view(*doc)->GetPreferredHeight(), 480);
    close_window(*doc);
}

// A picture member: extracted, read under its member name, and its copy
// kept through Close and deleted with the document.
TEST_F(PictureTest, AMemberKeepsItsCopyUntilTheDocumentGoes) {
    const std::string bmp = palette_bmp(dir.path() + "PIC.BMP");
    // Blanks in the temporary folder's path and in the archive's title.
    const std::string archive = arc_archive("OLD PICS.ARC", {{"PIC.BMP", read_file(bmp)}});
    ArchiveDoc parent(archive);
    TLZHBmpDocument* doc = open_picture("PIC.BMP", &parent);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "PIC.BMP in OLD PICS.ARC");
    ASSERT_NE(doc->GetBitmap(), nullptr);
    EXPECT_EQ(doc->GetBitmap()->size(), QSize(40, 30));
    const std::string copy = doc->GetDocPath();
    EXPECT_NE(copy.find("tmp dir"), std::string::npos) << copy;
    EXPECT_TRUE(exists(copy));

    EXPECT_TRUE(doc->Close());
    EXPECT_EQ(doc->GetBitmap(), nullptr);
    EXPECT_FALSE(doc->IsOpen());
    EXPECT_NE(doc->GetPalette(), nullptr) << "the palette stays until the document goes";
    EXPECT_TRUE(exists(copy)) << "the copy stays until the document goes";

    close_window(*doc);
    EXPECT_TRUE(parent.GetChildDocs().empty());
    EXPECT_FALSE(exists(copy));
    EXPECT_TRUE(boxes.empty());
}

class PictureWindows : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        client.resize(900, 700);
        client.show();
        QApplication::processEvents();
    }
    TMDIChild* child_of(TDocument& doc) {
        auto* child = new TMDIChild(client, *view(doc));
        child->show();
        QApplication::processEvents();
        return child;
    }
    TMDIClient client;
};

TEST_F(PictureWindows, ClosingAMembersWindowDeletesItsCopy) {
    const std::string bmp = palette_bmp(dir.path() + "PIC.BMP");
    const std::string archive = arc_archive("SAMPLE.ARC", {{"PIC.BMP", read_file(bmp)}});
    ArchiveDoc parent(archive);
    TLZHBmpDocument* doc = open_picture("PIC.BMP", &parent);
    ASSERT_NE(doc, nullptr);
    const std::string copy = doc->GetDocPath();
    TMDIChild* child = child_of(*doc);
    // Sized around the picture, but never narrower than the title bar's
    // buttons need.
    EXPECT_EQ(child->widget()->height(), 30) << "the child is sized around the picture";
    EXPECT_EQ(child->width(), std::max(child->minimumSizeHint().width(),
                                       40 + child->width() - child->widget()->width()));
    ASSERT_TRUE(exists(copy));
    child->close();
    QApplication::processEvents();
    EXPECT_TRUE(parent.GetChildDocs().empty());
    EXPECT_FALSE(exists(copy));
}

// Realisations a window asked for, and the answer its display gives.
struct RealiseLog {
    std::vector<PaletteRealisation> calls;
    int changed_entries = 0;
    PaletteRealiser realiser() {
        return [this](const PicturePalette&, PaletteRealisation how) {
            calls.push_back(how);
            return changed_entries;
        };
    }
};

TEST_F(PictureWindows, OnlyTheActiveChildRealisesItsPaletteInTheForeground) {
    TLZHBmpDocument* a = open_picture(palette_bmp(dir.path() + "A.BMP"));
    TLZHBmpDocument* b = open_picture(palette_bmp(dir.path() + "B.BMP"));
    TLZHBmpDocument* none = open_picture(dir.file("NONE.BMP", "not a picture"));
    ASSERT_TRUE(a && b && none);
    ASSERT_EQ(none->GetPalette(), nullptr);
    TLZHBmpDocument* docs[] = {a, b, none};
    TMDIChild* children[3];
    RealiseLog logs[3];
    for (int i = 0; i < 3; ++i) {
        children[i] = child_of(*docs[i]);
        view(*docs[i])->SetPaletteRealiser(logs[i].realiser());
        logs[i].changed_entries = 5;
    }

    client.setActiveSubWindow(children[1]);
    QApplication::processEvents();
    std::vector<bool> answers;
    for (TLZHBmpDocument* d : docs) answers.push_back(view(*d)->EvQueryNewPalette());
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(logs[0].calls.empty());
    EXPECT_EQ(logs[1].calls, std::vector<PaletteRealisation>{PaletteRealisation::Foreground});
    EXPECT_TRUE(logs[2].calls.empty());

    // Realising that changes no entry answers false.
    logs[1].changed_entries = 0;
    EXPECT_FALSE(view(*b)->EvQueryNewPalette());

    // The active child without a palette realises nothing.
    client.setActiveSubWindow(children[2]);
    QApplication::processEvents();
    for (auto& log : logs) log.calls.clear();
    for (TLZHBmpDocument* d : docs) EXPECT_FALSE(view(*d)->EvQueryNewPalette());
    for (auto& log : logs) EXPECT_TRUE(log.calls.empty());

    // Palette changed: every window with a palette realises it behind.
    for (TLZHBmpDocument* d : docs) view(*d)->EvPaletteChanged();
    EXPECT_EQ(logs[0].calls, std::vector<PaletteRealisation>{PaletteRealisation::Background});
    EXPECT_EQ(logs[1].calls, std::vector<PaletteRealisation>{PaletteRealisation::Background});
    EXPECT_TRUE(logs[2].calls.empty());

    for (TMDIChild* child : children) child->close();
    QApplication::processEvents();
}

TEST_F(PictureWindows, OnATrueColourDisplayNothingIsRealised) {
    TLZHBmpDocument* doc = open_picture(palette_bmp(dir.path() + "A.BMP"));
    ASSERT_NE(doc, nullptr);
    TMDIChild* child = child_of(*doc);
    client.setActiveSubWindow(child);
    QApplication::processEvents();
    ASSERT_TRUE(view(*doc)->IsInActiveChild());
    EXPECT_FALSE(view(*doc)->EvQueryNewPalette());
    child->close();
    QApplication::processEvents();
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(PictureWindows, ATitleChangeRepaintsTheWindow) {
    TLZHBmpDocument* doc = open_picture(palette_bmp(dir.path() + "A.BMP"));
    ASSERT_NE(doc, nullptr);
    TMDIChild* child = child_of(*doc);
    PaintCounter counter;
    // The canvas inside the scrolling window is what paints.
    QWidget* window = qobject_cast<QScrollArea*>(view(*doc)->GetWindow())->widget();
    ASSERT_NE(window, nullptr);
    window->installEventFilter(&counter);
    QApplication::processEvents();
    counter.paints = 0;
    doc->SetTitle("B.BMP");
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    EXPECT_EQ(child->windowTitle(), "B.BMP");
    window->removeEventFilter(&counter);
    child->close();
    QApplication::processEvents();
}

TEST_F(PictureWindows, ScreenshotOfAPictureWindow) {
    std::vector<QRgb> table(256);
    for (int i = 0; i < 256; ++i) table[i] = qRgb(i, 255 - i, (i * 3) % 256);
    const std::string path = dir.path() + "GRADIENT.BMP";
    ASSERT_TRUE(write_bmp(path, dib_bytes(256, 160, 8, table, [](int x, int y) {
                              return ((x / 32 + y / 32) % 2) ? x : 255 - x;
                          })));
    const std::string archive = arc_archive("PICTURES.ARC", {{"GRADIENT.BMP", read_file(path)}});
    ArchiveDoc parent(archive);
    TLZHBmpDocument* doc = open_picture("GRADIENT.BMP", &parent);
    ASSERT_NE(doc, nullptr);
    TMDIChild* child = child_of(*doc);
    EXPECT_EQ(child->windowTitle(), "GRADIENT.BMP in PICTURES.ARC");
    const QImage shot = child->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QImage inside = view(*doc)->GetWindow()->grab().toImage();
    EXPECT_EQ(inside.pixel(0, 0), table[255]);
    EXPECT_EQ(inside.pixel(40, 0), table[40]);
    QDir().mkpath(SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(SCREENSHOT_DIR) + "/tolvane32_picture_window.png"));
    child->close();
    QApplication::processEvents();
}

}  // namespace
