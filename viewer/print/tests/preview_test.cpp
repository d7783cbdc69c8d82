// The print preview of list windows: its page modes, indicator and
// enablers, with pictures of the window.
#include <QAction>
#include <QLabel>
#include <QToolBar>

#include "list_view.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/preview_page.h"
#include "print/preview_window.h"
#include "print_fixture.h"

namespace {

class PreviewTest : public PrintFixture {
protected:
    // The preview of the active child, shown but not waited for.
    std::unique_ptr<PreviewWindow> Preview(tolvaneApp& app) {
        // The printout paints only while PrintNesting is above zero; each test lowers it again at
        // its end.
        ++app.PrintNesting;
        auto preview = std::make_unique<PreviewWindow>(app, *app.GetMainWindow(), app.GetPrinter(),
                                                       *ActiveView(app));
        // show() and processEvents instead of Run(), whose local loop would block until Done.
        preview->show();
        QApplication::processEvents();
        return preview;
    }

    static void Shot(PreviewWindow& preview, const char* name) {
        QApplication::processEvents();
        EXPECT_TRUE(preview.grab().save(ShotPath(QString::fromLatin1(name) + ".png")));
    }

    static QString Indicator(const PreviewWindow& preview) {
        // The indicator is found by its object name, kPageIndicator's number as text.
        return preview.findChild<QLabel*>(QStringLiteral("24504"))->text();
    }

    static bool Enabled(const PreviewWindow& preview, unsigned id) {
        return preview.GetAction(id)->isEnabled();
    }

    // An archive of `count` members, printed on A6 paper (narrower than the listing: its right
    // columns are cut at the edge).
    std::unique_ptr<tolvaneApp> StartWith(int count, const char* name) {
        std::vector<std::string> members;
        // Member names run M1000.TXT, M1001.TXT, and so on.
        for (int i = 0; i < count; ++i) members.push_back("M" + std::to_string(1000 + i) + ".TXT");
        auto app = start({archive(name, members)});
        // One print to a PDF sets the printer up with A6 paper before the preview reads it.
        PrintToPdf(*app, dir.path() + "unused.pdf", QPageSize(QPageSize::A6));
        return app;
    }
};

TEST_F(PreviewTest, OnePageModeStepsThroughThePagesWithItsEnablers) {
    auto app = StartWith(120, "LONG.LZH");
    app->GetMainWindow()->resize(900, 700);
    auto preview = Preview(*app);
    // Read after construction, when UpdateControls has let the view set the range; 120 members on
    // A6 fill more than two pages.
    const int last = app->GetPrinter().GetPages().max;
    ASSERT_GT(last, 2);
    EXPECT_EQ(preview->windowTitle(), "Print Preview");
    EXPECT_EQ(Indicator(*preview), "Page 1");
    EXPECT_FALSE(Enabled(*preview, PreviewWindow::kCmPrevious));
    EXPECT_TRUE(Enabled(*preview, PreviewWindow::kCmNext));
    EXPECT_TRUE(Enabled(*preview, PreviewWindow::kCmTwoPages));
    EXPECT_TRUE(preview->GetAction(PreviewWindow::kCmOnePage)->isChecked());
    EXPECT_EQ(preview->FirstPage()->GetPageNum(), 1);
    Shot(*preview, "preview_one_page_first");

    // last - 1 presses of Next move from page 1 to the last page.
    for (int page = 2; page <= last; ++page) preview->Command(PreviewWindow::kCmNext);
    EXPECT_EQ(Indicator(*preview), QStringLiteral("Page %1").arg(last));
    EXPECT_TRUE(Enabled(*preview, PreviewWindow::kCmPrevious));
    EXPECT_FALSE(Enabled(*preview, PreviewWindow::kCmNext));
    // Next is disabled here, and Command ignores disabled commands.
    preview->Command(PreviewWindow::kCmNext);  // nothing beyond the last page
    EXPECT_EQ(preview->FirstShownPage(), last);
    Shot(*preview, "preview_one_page_last");
    --app->PrintNesting;
}

TEST_F(PreviewTest, TwoPageModeShowsNeighboursAndTheLastTwoAtTheEnd) {
    auto app = StartWith(120, "LONG.LZH");
    app->GetMainWindow()->resize(900, 700);
    auto preview = Preview(*app);
    const int last = app->GetPrinter().GetPages().max;
    ASSERT_GT(last, 3);

    // From page 2, two-page mode pairs it with page 3.
    preview->Command(PreviewWindow::kCmNext);
    preview->Command(PreviewWindow::kCmTwoPages);
    ASSERT_TRUE(preview->IsTwoPageMode());
    EXPECT_EQ(Indicator(*preview), "Page 2 - 3");
    EXPECT_EQ(preview->SecondPage()->GetPageNum(), 3);
    const QRect first = preview->FirstPage()->geometry();
    const QRect second = preview->SecondPage()->geometry();
    // QRect::right() is left + width - 1, so + 1 gives the first gadget's end, and 30 is the gap
    // between the gadgets.
    EXPECT_EQ(second.left(), first.right() + 1 + 30);
    EXPECT_EQ(second.top(), first.top());
    EXPECT_EQ(second.size(), first.size());
    EXPECT_TRUE(preview->GetAction(PreviewWindow::kCmTwoPages)->isChecked());
    Shot(*preview, "preview_two_pages_2_3");

    // Two pages chosen on the last page: the last two show.
    preview->Command(PreviewWindow::kCmOnePage);
    EXPECT_FALSE(preview->IsTwoPageMode());
    EXPECT_EQ(Indicator(*preview), "Page 2");
    while (Enabled(*preview, PreviewWindow::kCmNext)) preview->Command(PreviewWindow::kCmNext);
    // Two pages chosen at the last page moves the pair back by one: last - 1 and last.
    preview->Command(PreviewWindow::kCmTwoPages);
    EXPECT_EQ(Indicator(*preview), QStringLiteral("Page %1 - %2").arg(last - 1).arg(last));
    EXPECT_FALSE(Enabled(*preview, PreviewWindow::kCmNext));
    Shot(*preview, "preview_two_pages_last");
    --app->PrintNesting;
}

TEST_F(PreviewTest, AOnePageDocumentLeavesTheSecondSheetEmpty) {
    // Three members fit on one page, so max is 1.
    auto app = StartWith(3, "SHORT.LZH");
    app->GetMainWindow()->resize(900, 700);
    auto preview = Preview(*app);
    EXPECT_EQ(app->GetPrinter().GetPages().max, 1);
    EXPECT_FALSE(Enabled(*preview, PreviewWindow::kCmPrevious));
    EXPECT_FALSE(Enabled(*preview, PreviewWindow::kCmNext));
    preview->Command(PreviewWindow::kCmTwoPages);
    ASSERT_TRUE(preview->IsTwoPageMode());
    // The second sheet is handed page 0, and the indicator shows a single number.
    EXPECT_EQ(preview->SecondPage()->GetPageNum(), 0);
    EXPECT_EQ(Indicator(*preview), "Page 1");
    Shot(*preview, "preview_one_page_document_two_sheets");
    --app->PrintNesting;
}

TEST_F(PreviewTest, TheGermanModuleTitlesTheWindowAndTheIndicator) {
    // A win.ini in the test directory sets sLanguage to DEU, and the app then loads German strings
    // for the title, the indicator and the tooltips.
    dir.file("win.ini", "[Intl]\nsLanguage=DEU\n");
    auto app = StartWith(120, "LANG.LZH");
    app->GetMainWindow()->resize(900, 700);
    auto preview = Preview(*app);
    EXPECT_EQ(preview->windowTitle(), "Seitenansicht");
    EXPECT_EQ(Indicator(*preview), "Seite 1");
    EXPECT_EQ(preview->GetAction(PreviewWindow::kCmDone)->toolTip(), "Die Seitenansicht schließen");
    preview->Command(PreviewWindow::kCmNext);
    preview->Command(PreviewWindow::kCmTwoPages);
    EXPECT_EQ(Indicator(*preview), "Seite 2 - 3");
    Shot(*preview, "preview_german");
    --app->PrintNesting;
    // The preview, a child of the main window, goes first, then the app is terminated.
    preview.reset();
    app->TermInstance(0);
}

TEST_F(PreviewTest, LandscapePaperOffersNoTwoPages) {
    auto app = StartWith(3, "WIDE.LZH");
    // The same A6 paper turned landscape makes the page wider than it is high.
    PrintToPdf(*app, dir.path() + "unused.pdf", QPageSize(QPageSize::A6), 96,
               QPageLayout::Landscape);
    app->GetMainWindow()->resize(900, 700);
    auto preview = Preview(*app);
    EXPECT_FALSE(Enabled(*preview, PreviewWindow::kCmTwoPages));
    // TwoPages is disabled, so Command leaves the preview in one-page mode.
    preview->Command(PreviewWindow::kCmTwoPages);
    EXPECT_FALSE(preview->IsTwoPageMode());
    // The page keeps the paper's proportions (95 % of them).
    const QRect page = preview->FirstPage()->geometry();
    // A landscape page gives a gadget that fills the area's width, with a height below its width.
    EXPECT_GT(page.width(), page.height());
    Shot(*preview, "preview_landscape");
    --app->PrintNesting;
}

TEST_F(PreviewTest, CoversTheClientAreaAndPrintsFromItsToolbar) {
    auto app = StartWith(3, "PRINT.LZH");
    app->GetMainWindow()->resize(900, 700);
    app->GetMainWindow()->show();
    QApplication::processEvents();
    const std::string pdf = dir.path() + "from_preview.pdf";
    // The job from the preview's toolbar prints to this file.
    PrintToPdf(*app, pdf, QPageSize(QPageSize::A6));
    auto preview = Preview(*app);
    const QWidget* client = app->GetMainWindow()->GetClientWindow();
    const QPoint origin = client->mapToGlobal(QPoint(0, 0));
    // The preview covers the client area and starts one pixel above it.
    EXPECT_EQ(preview->geometry(),
              QRect(origin.x(), origin.y() - 1, client->width(), client->height() + 1));
    preview->Command(CM_FILEPRINT);
    // Three members make one printed page.
    EXPECT_EQ(PdfPageTexts(pdf).size(), 1u);
    // After the job, ShowPages restores the preview's own page numbers.
    EXPECT_EQ(Indicator(*preview), "Page 1");
    EXPECT_TRUE(boxes.calls.empty());
    --app->PrintNesting;
}

}  // namespace
