// Printing archive lists, texts and pictures into PDF files, read back with
// pdftotext and pdftoppm.
#include <QFontMetrics>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "dib_builder.h"
#include "list_view.h"
#include "platform/framework/framework_ids.h"
#include "print_fixture.h"

namespace {

// Adds to the fixture what the listing tests need: a prediction of how many rows fit on a page,
// fixed-width member names, and a print command sent through the main frame. Each test writes
// `pdf` and reads it back.
class PrintTest : public PrintFixture {
protected:
    // Rows on a page of the application's printer, as the printed listing
    // lays them out: the page in screen pixels, in lines of the list font's
    // cell height plus leading (rounded), less title, header and rule.
    static int ExpectedRowsPerPage(tolvaneApp& app, const tolvaneListView& view) {
        const TPrintDevice device = app.GetPrinter().PrintDevice();
        const double screen_dpi = view.GetWindow()->logicalDpiY();
        // The printer's page height is converted from device pixels to screen pixels. For example,
        // 1000 device pixels at 192 dpi on a 96 dpi screen give 500.
        const int page_height =
            static_cast<int>(std::lround(device.page.height() * screen_dpi / device.dpi_y));
        const QFontMetrics metrics(view.GetRowPainter().Font());
        const int line = metrics.height() + std::max(0, metrics.leading());
        // Adding half a line rounds to the nearest whole line. A page of 1000 with a line of 15
        // gives (1000 + 7) / 15 = 67 lines, and 67 - 5 = 62 rows, the same as ListRowsPerPage in
        // the layout test.
        return (page_height + line / 2) / line - 5;
    }

    static std::string MemberName(int i) {
        char name[16];
        // Zero padding keeps every name the same width (F007.TXT, F249.TXT), so no name is a
        // substring of another and Holds matches exactly one member. Sixteen bytes hold any
        // three-digit index.
        std::snprintf(name, sizeof name, "F%03d.TXT", i);
        return name;
    }

    std::vector<std::string> Members(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(MemberName(i));
        return names;
    }

    bool Print(tolvaneApp& app) {
        TDecoratedMDIFrame& frame = *app.GetMainWindow();
        // A disabled command returns false without routing, so ASSERT_TRUE(Print(...)) fails both
        // when the command is unavailable and when routing reports failure.
        if (!frame.IsCommandEnabled(CM_FILEPRINT)) return false;
        return frame.RouteCommand(CM_FILEPRINT);
    }

    std::string pdf = dir.path() + "out.pdf";
};

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The printed header splits some titles over two lines. pdftotext -layout then shows the pieces
// apart (for example "File-" and "name"), so each piece is checked on its own.
void ExpectHeader(const std::string& page) {
    for (const char* word :
         {"File-", "name", "Uncom-", "pressed", "Com-", "ratio", "File Date", "File Time"})
        EXPECT_TRUE(Holds(page, word)) << word << " in\n" << page;
}

TEST_F(PrintTest, AnEmptyListPrintsOnePageWithTitleAndHeader) {
    const std::string empty = archive("EMPTY.LZH", {});
    auto app = start({empty});
    ASSERT_NE(ActiveView(*app), nullptr);
    PrintToPdf(*app, pdf, QPageSize(QPageSize::A5));
    // Both flags start opposite to the expected values, so the test also fails if the dialog
    // runner is never called.
    bool offered_range = true, offered_file = false;
    // This replaces the runner that PrintToPdf installed but still confirms the dialog, so the job
    // goes ahead.
    app->GetPrinter().SetPrintDialogRunner([&](QPrintDialog& dialog) {
        offered_range = dialog.testOption(QAbstractPrintDialog::PrintPageRange);
        offered_file = dialog.testOption(QAbstractPrintDialog::PrintToFile);
        return true;
    });
    ASSERT_TRUE(Print(*app));
    EXPECT_FALSE(offered_range);  // every page is printed
    EXPECT_TRUE(offered_file);    // a PDF file serves where no printer is
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Holds(pages[0], "Listing of Archiv " + empty + " Page 1 of 1")) << pages[0];
    ExpectHeader(pages[0]);
    EXPECT_FALSE(Holds(pages[0], ".TXT"));
    PdfPagePicture(pdf, 1, 96, QStringLiteral("print_empty_list"));
    // The nesting counter must be back at zero once the job ends, and no message box may have
    // appeared.
    EXPECT_EQ(app->PrintNesting, 0);
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(PrintTest, AListFillingItsPageExactlyGetsASecondPageWithoutRows) {
    // The rows a page holds depend on the paper alone: learnt from a list
    // of one row first.
    auto probe = start({archive("ONE.LZH", {"X.TXT"})});
    PrintToPdf(*probe, pdf, QPageSize(QPageSize::A5));
    const int rows =
        ExpectedRowsPerPage(*probe, *dynamic_cast<tolvaneListView*>(ActiveView(*probe)));
    // The probe application is destroyed before the second one starts, so the two never exist
    // together.
    probe.reset();
    ASSERT_GT(rows, 5);

    // Exactly `rows` members fill page 1. Like ListPageCount with 30 rows at 30 per page, this
    // gives 2 pages, the second holding only title and header.
    auto app = start({archive("FULL.LZH", Members(rows))});
    PrintToPdf(*app, pdf, QPageSize(QPageSize::A5));
    ASSERT_TRUE(Print(*app));
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 2u);
    for (int i = 0; i < rows; ++i) EXPECT_TRUE(Holds(pages[0], MemberName(i))) << i;
    EXPECT_TRUE(Holds(pages[0], "Page 1 of 2"));
    EXPECT_TRUE(Holds(pages[1], "Page 2 of 2"));
    ExpectHeader(pages[1]);
    EXPECT_FALSE(Holds(pages[1], ".TXT")) << pages[1];
    PdfPagePicture(pdf, 1, 96, QStringLiteral("print_full_page_1"));
    PdfPagePicture(pdf, 2, 96, QStringLiteral("print_full_page_2"));
}

TEST_F(PrintTest, ALongListingPrintsEveryMemberOnItsPageAndLeavesTheWindowAsItWas) {
    constexpr int kRows = 250;
    auto app = start({archive("BIG.LZH", Members(kRows))});
    PrintToPdf(*app, pdf, QPageSize(QPageSize::A5));
    auto* view = dynamic_cast<tolvaneListView*>(ActiveView(*app));
    ASSERT_NE(view, nullptr);
    const int rows = ExpectedRowsPerPage(*app, *view);
    ASSERT_GT(rows, 0);
    TMDIChild* child = app->GetMainWindow()->GetClientWindow()->GetActiveChild();
    const QRect child_before = child->geometry();
    const QSize window_before = view->GetWindow()->size();
    // The selection is set before printing and checked afterwards, together with the window sizes,
    // to show that printing leaves the view unchanged.
    view->SetSelIndex(17);

    ASSERT_TRUE(Print(*app));
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    // This matches ListPageCount. With 30 rows per page, 250 / 30 = 8 and + 1 gives 9 pages. A
    // multiple such as 240 would also give 9, the last one without rows.
    const int page_count = kRows / rows + 1;
    ASSERT_EQ(static_cast<int>(pages.size()), page_count);
    for (int i = 0; i < kRows; ++i) {
        const int on_page = i / rows;
        // Each member must appear on its own page and on no other. With 30 rows per page, F045.TXT
        // belongs on page index 1 only.
        for (int p = 0; p < page_count; ++p)
            EXPECT_EQ(Holds(pages[p], MemberName(i)), p == on_page)
                << MemberName(i) << " page " << p;
    }
    for (int p = 0; p < page_count; ++p) {
        const std::string title =
            "Page " + std::to_string(p + 1) + " of " + std::to_string(page_count);
        EXPECT_TRUE(Holds(pages[p], title)) << p;
        ExpectHeader(pages[p]);
    }
    EXPECT_EQ(child->geometry(), child_before);
    EXPECT_EQ(view->GetWindow()->size(), window_before);
    EXPECT_EQ(view->GetSelIndex(), 17);
    PdfPagePicture(pdf, 1, 96, QStringLiteral("print_250_page_1"));
    PdfPagePicture(pdf, page_count, 96, QStringLiteral("print_250_last_page"));
}

// The y position of each word of a PDF's first page (pdftotext -bbox).
std::vector<std::pair<std::string, double>> WordTops(const std::string& pdf) {
    std::vector<std::pair<std::string, double>> words;
    const auto html = RunTool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
         QStringLiteral("1"), QString::fromStdString(pdf), QStringLiteral("-")});
    if (!html) return words;
    // Captures the yMin attribute and the text of each word element in pdftotext's -bbox output.
    // xMin is matched but not kept, and words keep the order of the output.
    constexpr const char* kWord = R"re(<word xMin="[^"]*" yMin="([^"]*)"[^>]*>([^<]*)</word>)re";
    static const QRegularExpression word(QString::fromLatin1(kWord));
    for (auto it = word.globalMatch(QString::fromStdString(*html)); it.hasNext();) {
        const auto match = it.next();
        words.emplace_back(match.captured(2).toStdString(), match.captured(1).toDouble());
    }
    return words;
}

TEST_F(PrintTest, ThreeLinesOfTextPrintOnePageTheEmptyLineKept) {
    auto app = start({dir.file("NOTES.TXT", "alpha\n\ngamma\tdelta")});
    ASSERT_NE(ActiveView(*app), nullptr);
    PrintToPdf(*app, pdf, QPageSize(QPageSize::A5));
    ASSERT_TRUE(Print(*app));
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const auto words = WordTops(pdf);
    // The empty line adds no word, so only three words come back even though three lines were
    // printed.
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].first, "alpha");
    EXPECT_EQ(words[1].first, "gamma");
    EXPECT_EQ(words[2].first, "delta");
    // Two line heights (in points) from the first line to the third.
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // Converts the line height from pixels to points at the 96 dpi PrintToPdf uses by default. A
    // 16 pixel line is 12 points.
    const double line_points = (metrics.height() + std::max(0, metrics.leading())) * 72.0 / 96;
    // "gamma" starts two line heights below "alpha", so the empty line kept its full height. The
    // tolerance is one point.
    EXPECT_NEAR(words[1].second - words[0].second, 2 * line_points, 1.0);
    EXPECT_NEAR(words[2].second, words[1].second, 0.5);  // the tab stays in its line
    PdfPagePicture(pdf, 1, 96, QStringLiteral("print_text"));
}

// A line too wide for the page is cut at the page's edge; the lines after
// it are printed all the same.
TEST_F(PrintTest, ALongTextLineDoesNotEndItsPage) {
    // Three hundred characters are wider than the A5 printable area, so this line is cut at the
    // edge.
    const std::string text = "first\n" + std::string(300, 'x') + "\nafter\nlast";
    auto app = start({dir.file("LONG.TXT", text)});
    ASSERT_NE(ActiveView(*app), nullptr);
    PrintToPdf(*app, pdf, QPageSize(QPageSize::A5));
    ASSERT_TRUE(Print(*app));
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Holds(pages[0], "first"));
    // Only ten x's are required, since the rest of the line may fall beyond the page edge.
    EXPECT_TRUE(Holds(pages[0], "xxxxxxxxxx"));
    EXPECT_TRUE(Holds(pages[0], "after"));
    EXPECT_TRUE(Holds(pages[0], "last"));
}

TEST_F(PrintTest, APicturePrintsOnePageAtItsScreenSizeInTheTopLeftCorner) {
    // A 40 x 30 picture at 24 bits per pixel, every pixel the same colour, which the scan below
    // matches.
    const std::vector<std::uint8_t> dib =
        dib_bytes(40, 30, 24, {}, [](int, int) { return 0x00C000u; });
    const std::string bmp = dir.path() + "GREEN.BMP";
    ASSERT_TRUE(write_bmp(bmp, dib));
    auto app = start({bmp});
    ASSERT_NE(ActiveView(*app), nullptr);
    // Twice the screen's resolution: the picture covers twice its pixels.
    PrintToPdf(*app, pdf, QPageSize(QPageSize::A5), 192);
    ASSERT_TRUE(Print(*app));
    ASSERT_EQ(PdfPageTexts(pdf).size(), 1u);
    const QImage page = PdfPagePicture(pdf, 1, 192, QStringLiteral("print_picture"));
    ASSERT_FALSE(page.isNull());
    // Uniting an empty QRect with each matching pixel grows it to the bounding box of all matching
    // pixels.
    QRect green;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.green() > 150 && c.red() < 60 && c.blue() < 60) green |= QRect(x, y, 1, 1);
        }
    const double screen_dpi = ActiveView(*app)->GetWindow()->logicalDpiX();
    // A 96 dpi screen gives a scale of 2, so the green box is expected to be about 80 x 60 pixels.
    const double scale = 192 / screen_dpi;
    EXPECT_NEAR(green.width(), 40 * scale, 1.5);
    EXPECT_NEAR(green.height(), 30 * scale, 1.5);
    // At the printable area's top left corner (inside the 10 mm margins).
    const QPoint corner = app->GetPrinter().GetDevice().pageLayout().paintRectPixels(192).topLeft();
    EXPECT_NEAR(green.left(), corner.x(), 1.5);
    EXPECT_NEAR(green.top(), corner.y(), 1.5);
    EXPECT_GT(corner.y(), 70);
}

TEST_F(PrintTest, APageTooSmallForOneRowEndsWithAMessageAndNoJob) {
    auto app = start({archive("SMALL.LZH", {"A.TXT"})});
    ASSERT_NE(ActiveView(*app), nullptr);
    // With 10 mm margins, a 40 x 37 mm sheet leaves 20 x 17 mm, too small for the title, header,
    // rule and one row.
    PrintToPdf(*app, pdf, QPageSize(QSizeF(40, 37), QPageSize::Millimeter));
    // The result is ignored. The outcome is judged by the missing file, the single message box and
    // the recorded failure.
    Print(*app);
    // No output file means no print job was started.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_TRUE(Holds(boxes.calls[0].text, "not printed. The page is too small for one line."))
        << boxes.calls[0].text;
    EXPECT_EQ(boxes.calls[0].caption, "Print Error");
    EXPECT_EQ(app->GetPrinter().GetLastFailure(), TPrinter::Failure::PageTooSmall);
    EXPECT_EQ(app->PrintNesting, 0);
}

TEST_F(PrintTest, TheGermanModuleGivesTitleHeaderAndMessages) {
    // The fixture points WININI at this file, so writing it before start makes the application
    // choose the German module.
    dir.file("win.ini", "[Intl]\nsLanguage=DEU\n");
    const std::string two = archive("ZWEI.LZH", {"A.TXT", "B.TXT"});
    auto app = start({two});
    PrintToPdf(*app, pdf, QPageSize(QPageSize::A5));
    ASSERT_TRUE(Print(*app));
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Holds(pages[0], "Inhalt des Archivs " + two + " Seite 1 von 1")) << pages[0];
    for (const char* word :
         {"Datei-", "name", "Origi-", "nalgröße", "Ge-", "packt", "Rate", "Datum", "Uhrzeit"})
        EXPECT_TRUE(Holds(pages[0], word)) << word << " in\n" << pages[0];

    // The same application prints again on a page that is too small, so the error message also
    // comes from the German module.
    PrintToPdf(*app, pdf, QPageSize(QSizeF(40, 37), QPageSize::Millimeter));
    Print(*app);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text,
              "„" + two + "“ wurde nicht gedruckt. Die Seite ist für eine Zeile zu klein.");
    EXPECT_EQ(boxes.calls[0].caption, "Druckfehler");
    app->TermInstance(0);
}

TEST_F(PrintTest, PrintSetupWorksOnTheApplicationsPrinter) {
    auto app = start({archive("SETUP.LZH", {"A.TXT"})});
    TDecoratedMDIFrame& frame = *app->GetMainWindow();
    ASSERT_TRUE(frame.IsCommandEnabled(CM_FILEPRINTERSETUP));
    QPrinter* shown = nullptr;
    // The runner receives the dialog built by the printer, so its printer() shows which QPrinter
    // the setup works on.
    app->GetPrinter().SetSetupDialogRunner([&](QPageSetupDialog& dialog) {
        shown = dialog.printer();
        // What the user chooses stays with the printer object.
        shown->setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    EXPECT_TRUE(frame.RouteCommand(CM_FILEPRINTERSETUP));
    // The dialog works on the application's own device, so the landscape choice shows up in
    // PrintDevice below.
    EXPECT_EQ(shown, &app->GetPrinter().GetDevice());
    const TPrintDevice device = app->GetPrinter().PrintDevice();
    EXPECT_GT(device.page.width(), device.page.height());
}

}  // namespace
