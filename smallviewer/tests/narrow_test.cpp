// The window where the columns do not fit: a narrow window, a large scale
// factor (QT_SCALE_FACTOR=2, run as a test of its own) and names longer
// than their column.
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>

#include "viewer_fixture.h"

namespace {

// The heading band of the pane as it is painted now.
QImage heading(brisk::ListingPane& pane) {
    return pane.grab(QRect(0, 0, pane.width(), pane.line_height())).toImage();
}

// Asks the list for the tool tip of `row` over its name column.
void hover_name(brisk::ListingPane& pane, int row) {
    QListView& list = *pane.list();
    const QRect rect = list.visualRect(pane.model()->index(row));
    const QPoint at(rect.left() + pane.columns()[0] + 2, rect.center().y());
    QHelpEvent event(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &event);
}

}  // namespace

TEST_F(ViewerTest, ColumnsWiderThanTheWindowScrollSidewaysWithTheirHeading) {
    auto w = window_on(archive("wide.lzh", {"A.TXT", "B.TXT"}));
    brisk::ListingPane& pane = *w->pane();
    w->resize(pane.columns()[6] / 2, w->height());
    QApplication::processEvents();
    QScrollBar& sideways = *pane.list()->horizontalScrollBar();
    ASSERT_TRUE(sideways.isVisible());
    // The last column can be reached.
    EXPECT_GE(sideways.maximum() + pane.list()->viewport()->width(), pane.columns()[6]);
    const QImage before = heading(pane);
    sideways.setValue(sideways.maximum());
    QApplication::processEvents();
    EXPECT_NE(heading(pane), before) << "the heading did not scroll with the rows";
    sideways.setValue(0);
    QApplication::processEvents();
    EXPECT_EQ(heading(pane), before);
}

TEST_F(ViewerTest, ANameCutInItsColumnShowsInFullAsToolTip) {
    const std::string long_name(80, 'L');
    auto w = window_on(archive("names.lzh", {"SHORT.TXT", long_name + ".TXT"}));
    QToolTip::hideText();
    hover_name(*w->pane(), 0);
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    hover_name(*w->pane(), 1);
    EXPECT_TRUE(QToolTip::isVisible());
    // In lines of 80 characters.
    EXPECT_EQ(QToolTip::text().toStdString(), std::string(80, 'L') + "\n" + ".TXT");
    QToolTip::hideText();
}

// Runs with QT_SCALE_FACTOR=2 (a test of its own); skipped otherwise.
TEST_F(ViewerTest, ScaleFactorTwoKeepsEveryColumnReachable) {
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) names.push_back("MEMBER" + std::to_string(i) + ".TXT");
    auto w = window_on(archive("scaled.lzh", names));
    if (w->devicePixelRatio() != 2) GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2 only";
    brisk::ListingPane& pane = *w->pane();
    EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
    QScrollBar& sideways = *pane.list()->horizontalScrollBar();
    if (pane.list()->viewport()->width() < pane.columns()[6]) {
        ASSERT_TRUE(sideways.isVisible());
        EXPECT_GE(sideways.maximum() + pane.list()->viewport()->width(), pane.columns()[6]);
    }
    QDir().mkpath(SCREENSHOT_DIR);
    w->grab().toImage().save(QString(SCREENSHOT_DIR) + "/brisk32_scale2.png");
}
