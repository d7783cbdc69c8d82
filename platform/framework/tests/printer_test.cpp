// The framework's printing: the resource texts filled in, a job's pages
// going to a PDF file, and a job that the progress dialog's Cancel ends or
// that is refused before it starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <filesystem>

#include "platform/framework/format_text.h"
#include "platform/framework/printer.h"
#include "test_dir.h"
#include "test_support.h"

namespace {

// Each case gives a format, its values in order and the text FormatText must return. The cases
// show that %% gives one percent sign, that %ld and %5d still take the next value, that a
// conversion with no value left gives nothing, and that a trailing lone % is dropped. The
// "%n%p%x%s" case shows that unknown conversions give nothing and take no value, because its %s
// still receives "kept".
TEST(FormatText, FillsTextsAndNumbersInOrderAndDropsWhatHasNoValue) {
    struct Case {
        const char* format;
        std::vector<TFormatValue> values;
        const char* expected;
    };
    const Case cases[] = {
        {"Listing of Archiv %s Page %d of %d",
         {std::string("A.LZH"), 2LL, 9LL},
         "Listing of Archiv A.LZH Page 2 of 9"},
        {"Page %d - %d", {3LL, 4LL}, "Page 3 - 4"},
        {"100%% sure %s", {std::string("x")}, "100% sure x"},
        {"'%s' not printed. %s.", {std::string("job")}, "'job' not printed. ."},  // one too few
        {"%ld and %5d and %u", {1LL, 2LL, 3LL}, "1 and 2 and 3"},
        {"%n%p%x%s", {std::string("kept")}, "kept"},  // no pointer or count is ever read
        {"ends in %", {}, "ends in "},
        {"", {1LL}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatText(c.format, c.values), c.expected) << c.format;
}

// A printout of `pages` pages, each with its number written on it; it can
// press the progress dialog's Cancel while printing page `cancel_at`.
class NumberedPrintout : public TPrintout {
public:
    // A cancel_at of 0 never matches a printed page, because HasPage admits only pages from 1
    // upwards, so the default printout runs to its end.
    NumberedPrintout(int pages, int cancel_at = 0)
        : TPrintout("numbers"), pages_(pages), cancel_at_(cancel_at) {}

    // With zero pages this returns false, and Print then refuses the job before it starts (see the
    // test at the end of the fixture).
    bool PageHoldsContent() const override { return pages_ > 0; }
    bool HasPage(int page) const override { return page >= 1 && page <= pages_; }
    // The page is recorded before Cancel is pressed, so the cancelled page still appears in
    // printed: cancelling at page 2 of 5 leaves {1, 2}.
    void PrintPage(QPainter& dc, int page, const QRect& band) override {
        printed.push_back(page);
        dc.drawText(band, Qt::AlignCenter, QStringLiteral("page %1").arg(page));
        if (page == cancel_at_) PressCancel();
    }
    std::vector<int> printed;

private:
    // Clicks the first push button found in each visible top-level window that has this object
    // name. With no such window, nothing happens.
    static void PressCancel() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("32599") && window->isVisible())
                if (auto* button = window->findChild<QPushButton*>()) button->click();
    }
    int pages_;
    int cancel_at_;
};

class PrinterTest : public ::testing::Test {
protected:
    // Sends the job to a PDF file in the fixture's temporary folder instead of a printer, so the
    // tests can read the pages or check that the file is absent.
    void SetUp() override {
        printer.GetDevice().setOutputFormat(QPrinter::PdfFormat);
        printer.GetDevice().setOutputFileName(QString::fromStdString(pdf));
    }
    TestDir dir;
    // dir is declared before pdf, so it is built first and dir.path() is ready when pdf is
    // initialised; swapping the two members would read an unbuilt TestDir.
    std::string pdf = dir.path() + "job.pdf";
    TPrinter printer;
    // Catches every message box raised while the test runs, so the tests can check each one's text
    // and caption.
    MessageBoxRecorder boxes;
};

TEST_F(PrinterTest, EveryPageOfThePrintoutGoesToTheFile) {
    NumberedPrintout printout(3);
    // The final false asks Print to skip the print dialog, so the job starts straight away.
    EXPECT_TRUE(printer.Print(nullptr, printout, false));
    EXPECT_EQ(printout.printed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(printer.GetLastFailure(), TPrinter::Failure::None);
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The "/Type /Page" search also counts the single "/Type /Pages" entry, because one string
    // contains the other. Subtracting that count leaves only the page objects: 4 matches minus 1
    // gives 3.
    EXPECT_EQ(content.count("/Type /Page") - content.count("/Type /Pages"), 3);
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(PrinterTest, CancelEndsTheJobWithTheCancelledMessage) {
    NumberedPrintout printout(5, 2);
    // Cancel is pressed during page 2 of 5, so Print stops after that page and reports failure.
    EXPECT_FALSE(printer.Print(nullptr, printout, false));
    EXPECT_EQ(printout.printed, (std::vector<int>{1, 2}));
    EXPECT_EQ(printer.GetLastFailure(), TPrinter::Failure::Cancelled);
    ASSERT_EQ(boxes.calls.size(), 1u);
    // The message names the printout and gives the reason, under the "Print Error" caption.
    EXPECT_EQ(boxes.calls[0].text, "'numbers' not printed. Printing canceled.");
    EXPECT_EQ(boxes.calls[0].caption, "Print Error");
}

TEST_F(PrinterTest, APrintoutWithNothingOnAPageStartsNoJob) {
    NumberedPrintout printout(0);
    EXPECT_FALSE(printer.Print(nullptr, printout, false));
    // No job was begun, so no PDF file was ever created.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "'numbers' not printed. The page is too small for one line.");
}

TEST_F(PrinterTest, ADeclinedPrintDialogPrintsNothingAndSaysNothing) {
    NumberedPrintout printout(2);
    // The runner returns false in place of showing the dialog, as if the user had declined it;
    // Print's true argument makes it consult this runner.
    printer.SetPrintDialogRunner([](QPrintDialog&) { return false; });
    EXPECT_FALSE(printer.Print(nullptr, printout, true));
    EXPECT_TRUE(printout.printed.empty());
    // A declined dialog is not treated as a failure: no failure code is set and no message box
    // appears.
    EXPECT_EQ(printer.GetLastFailure(), TPrinter::Failure::None);
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(PrinterTest, AFileThatCannotBeWrittenIsAPrintError) {
    // The named folder does not exist, so the PDF file cannot be opened for writing.
    printer.GetDevice().setOutputFileName(
        QString::fromStdString(dir.path() + "no such folder/job.pdf"));
    NumberedPrintout printout(1);
    EXPECT_FALSE(printer.Print(nullptr, printout, false));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "'numbers' not printed. Error encountered during print.");
}

}  // namespace
