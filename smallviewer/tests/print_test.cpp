// The printout, made as PDF and read back with pdftotext.
#include <QApplication>
#include <QPrinter>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "row_painter.h"
#include "texts.h"
#include "viewer_fixture.h"

namespace {

// The text of each page of a PDF (pdftotext separates pages by form feeds).
std::vector<std::string> pdf_pages(const std::string& pdf) {
    // Runs pdftotext in layout mode with its output sent to stdout and reads all of it through a
    // pipe. If popen fails, the result has no pages.
    std::vector<std::string> pages;
    const std::string command = "pdftotext -layout '" + pdf + "' -";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return pages;
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    pclose(p);
    // Each form feed ends a page. The remaining text counts as a page only if it holds more than
    // blanks and newlines, so a trailing form feed adds no empty page. For example, "a\fb\f" gives
    // the two pages "a" and "b".
    std::size_t start = 0;
    for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    if (start < text.size() && text.find_first_not_of(" \n", start) != std::string::npos)
        pages.push_back(text.substr(start));
    return pages;
}

// The member numbers printed on a page, in order.
std::vector<int> members_on(const std::string& page) {
    std::vector<int> numbers;
    // Group 1 captures the digits after MEMBER. The regex is static, so it is compiled once for
    // all calls.
    static const std::regex member("MEMBER([0-9]+)\\.TXT");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), member);
         it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stoi((*it)[1]));
    return numbers;
}

}  // namespace

// The fixture skips every test when pdftotext cannot run. It opens a window on 200 members so that
// the printout spans several pages.
class PrintTest : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        if (std::system("pdftotext -v >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
        }
        std::vector<std::string> names;
        for (int i = 0; i < 200; ++i) names.push_back("MEMBER" + std::to_string(i) + ".TXT");
        window = window_on(archive("print.lzh", names));
    }

    // Prints the current listing in the given page range to a PDF in the scratch folder and
    // returns each page's text.
    std::vector<std::string> print(brisk::PageRange range, const char* name) {
        const std::string pdf = dir.path() + name;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        window->print_to(printer, range);
        return pdf_pages(pdf);
    }

    std::unique_ptr<brisk::ViewerWindow> window;
};

TEST_F(PrintTest, EveryPageHasTitleNumberAndHeading) {
    const std::vector<std::string> pages = print({}, "all.pdf");
    ASSERT_GE(pages.size(), 3u);
    const std::string title = window->windowTitle().toStdString();
    std::vector<int> all;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string& page = pages[i];
        EXPECT_NE(page.find("Page " + std::to_string(i + 1)), std::string::npos) << page;
        EXPECT_NE(page.find("Small archiv viewer ["), std::string::npos) << i;
        EXPECT_NE(page.find("print.lzh]"), std::string::npos) << i;
        for (const char* heading : {"Name", "Size", "Compressed", "Ratio", "Date", "Time"})
            EXPECT_NE(page.find(heading), std::string::npos) << heading << " on page " << i + 1;
        // These come from the row text that the fixture's archive() writes for every member.
        EXPECT_NE(page.find("1234"), std::string::npos);
        EXPECT_NE(page.find("08:15"), std::string::npos);
        // The heading comes before the first row.
        EXPECT_LT(page.find("Compressed"), page.find("MEMBER"));
        const std::vector<int> rows = members_on(page);
        all.insert(all.end(), rows.begin(), rows.end());
        // Every page except the last is full, so it holds as many rows as the first page.
        if (i + 1 < pages.size()) {
            EXPECT_EQ(rows.size(), members_on(pages[0]).size()) << "full page " << i + 1;
        }
    }
    // Every row once, in order, over all pages.
    ASSERT_EQ(all.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], i);
}

// The loop below counts the row positions 5*lh, 6*lh and so on that stay at or below the limit,
// with at least one row per page. For example, lh=100 and a printable height of 3000 give a limit
// of 2600, so y runs from 500 to 2600 and a page holds 22 rows.
TEST_F(PrintTest, PagesFollowTheLayoutRule) {
    // Rows start at 5 line heights; a new page begins once the row position
    // has passed the printable height minus 4 line heights (in the units of
    // the layout, which is scaled down when the page is too narrow).
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.path() + "probe.pdf"));
    const brisk::PageLayout layout = brisk::page_layout(QApplication::font(), printer);
    const int lh = layout.line_height;
    const int limit = layout.printable_height - 4 * lh;
    int rows_per_page = 0;
    for (int y = 5 * lh; rows_per_page == 0 || y <= limit; y += lh) ++rows_per_page;
    const std::vector<std::string> pages = print({}, "all.pdf");
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(members_on(pages[0]).size(), static_cast<std::size_t>(rows_per_page));
    // This is a ceiling division: with 22 rows per page, 200 rows need 10 pages.
    EXPECT_EQ(pages.size(), static_cast<std::size_t>((200 + rows_per_page - 1) / rows_per_page));
}

TEST_F(PrintTest, ARangePrintsOnlyItsPages) {
    const std::vector<std::string> all = print({}, "all.pdf");
    ASSERT_GE(all.size(), 3u);
    // {2,2} prints page 2 alone, and that page keeps its own number and its rows.
    const std::vector<std::string> second = print({2, 2}, "second.pdf");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].find("Page 2"), std::string::npos);
    EXPECT_EQ(second[0].find("Page 1"), std::string::npos);
    EXPECT_EQ(members_on(second[0]), members_on(all[1]));
    // An end of 0 means no end, so printing runs from page 2 to the last page.
    const std::vector<std::string> tail = print({2, 0}, "tail.pdf");
    EXPECT_EQ(tail.size(), all.size() - 1);
    // A range that starts past the last page prints nothing that pdftotext can split into pages.
    const std::vector<std::string> none = print({50, 60}, "none.pdf");
    EXPECT_TRUE(none.empty());
}

// A 24-point font on A4 makes the columns overflow the page width. This test checks that the
// printout still shows the heading and every row's last column on each page.
TEST_F(PrintTest, ColumnsWiderThanThePageAreScaledToFitIt) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const std::string pdf = dir.path() + "wide.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf));
    QFont font = QApplication::font();
    font.setPointSize(24);
    const brisk::FontMeasure m = brisk::measure_font(font, &printer);
    // This guards the premise of the test: the six average character widths plus the last column
    // position must exceed the printer's width.
    ASSERT_GT(6 * m.average_char_width + brisk::column_positions(m.average_char_width)[6],
              printer.width())
        << "the font is too small to overflow the page";
    std::vector<QString> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back(QString("MEMBER%1.TXT\t1234\t567\t54%\t24.12.93\t08:15\t\t").arg(i));
    // An empty range prints every page, as print({}, ...) does above.
    ASSERT_GT(brisk::print_listing(printer, font, "Wide", rows, {}), 0);
    // Kept beside the screenshots for looking at.
    std::filesystem::create_directories(SCREENSHOT_DIR);
    std::filesystem::copy_file(pdf, std::string(SCREENSHOT_DIR) + "/brisk32_wide_print.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::vector<std::string> pages = pdf_pages(pdf);
    ASSERT_FALSE(pages.empty());
    std::vector<int> all;
    for (const std::string& page : pages) {
        EXPECT_NE(page.find("Time"), std::string::npos) << page;
        const std::vector<int> members = members_on(page);
        all.insert(all.end(), members.begin(), members.end());
        // Every row printed keeps its last column.
        std::size_t times = 0;
        for (std::size_t at = page.find("08:15"); at != std::string::npos;
             at = page.find("08:15", at + 1))
            ++times;
        EXPECT_EQ(times, members.size()) << page;
    }
    EXPECT_EQ(all.size(), rows.size());
}
