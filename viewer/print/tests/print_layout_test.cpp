// The printed pages' arithmetic and the preview's page layout.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "print/print_layout.h"

namespace {

using namespace tolvane;

TEST(PrintLayout, RowsAndLinesPerPageRoundThePageInLines) {
    struct Case {
        int page_height;
        int line_height;
        int rows;   // list: lines less title, header and rule
        int lines;  // text: lines less one
    };
    const Case cases[] = {
        {1000, 15, 62, 66},                   // 66.7 lines round up to 67
        {1004, 15, 62, 66},                   // 66.9
        {982, 15, 60, 64},                    // 65.47 rounds down
        {75, 15, 0, 4},                       // title, header and rule fill the page
        {60, 15, -1, 3},    {7, 15, -5, -1},  // not half a line
        {8, 15, -4, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListRowsPerPage(c.page_height, c.line_height), c.rows) << c.page_height;
        EXPECT_EQ(TextLinesPerPage(c.page_height, c.line_height), c.lines) << c.page_height;
    }
}

TEST(PrintLayout, AFullLastPageIsFollowedByOneWithoutRows) {
    struct Case {
        int rows;
        int per_page;
        int pages;
    };
    const Case cases[] = {{0, 30, 1},  {1, 30, 1},   {29, 30, 1},  {30, 30, 2},
                          {31, 30, 2}, {250, 30, 9}, {240, 30, 9}, {239, 30, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(ListPageCount(c.rows, c.per_page), c.pages) << c.rows;
        EXPECT_EQ(TextPageCount(c.rows, c.per_page), c.pages) << c.rows;
    }
}

TEST(PrintLayout, LineHeightIsCellHeightPlusExternalLeading) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    EXPECT_EQ(PrintLineHeight(font), metrics.height() + std::max(0, metrics.leading()));
    EXPECT_GE(PrintLineHeight(font), 12);
}

TEST(PrintLayout, TabsGoToTheNextStopOfEightCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"a\tb", "a       b"},
        {"\tx", "        x"},
        {"12345678\ty", "12345678        y"},
        {"1234567\t\tz", "1234567         z"},
        {"none", "none"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ExpandTabs(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(PrintLayout, PreviewPageFillsTheAreasHeightOrWidthBy95PercentOfThePagesRatio) {
    struct Case {
        QSize area;
        QSize page;
        QRect first;
    };
    const Case cases[] = {
        // Portrait page (ratio 70) in a wide area: the height is filled less
        // 15 units above and below; the width is 67 % of it (794 * 95 / 1123).
        {{800, 500}, {794, 1123}, {15, 15, 314, 470}},
        // A tall area (500 >= 70 % of 600): the width is filled less 15 units
        // each side; the height is 134 % of it (1123 * 95 / 794).
        {{600, 500}, {794, 1123}, {15, 15, 570, 763}},
        // Landscape page (ratio 70 too): 400 < 700 * 70 / 100 = 490.
        {{700, 400}, {1123, 794}, {15, 15, 495, 370}},
        {{700, 600}, {1123, 794}, {15, 15, 670, 448}},
    };
    for (const Case& c : cases) {
        const QRect first = FirstPreviewPage(c.area, c.page);
        EXPECT_EQ(first, c.first) << c.area.width() << "x" << c.area.height();
        const QRect second = SecondPreviewPage(first);
        EXPECT_EQ(second.left(), first.right() + 1 + 30);
        EXPECT_EQ(second.top(), first.top());
        EXPECT_EQ(second.bottom(), first.bottom());
        EXPECT_EQ(second.width(), first.width());
    }
    EXPECT_TRUE(FirstPreviewPage({800, 500}, {0, 0}).isNull());
}

TEST(PrintLayout, TwoPagesOnlyOnPortraitOrSquarePages) {
    EXPECT_TRUE(TwoPagesPossible({794, 1123}));
    EXPECT_TRUE(TwoPagesPossible({800, 800}));
    EXPECT_FALSE(TwoPagesPossible({1123, 794}));
}

}  // namespace
