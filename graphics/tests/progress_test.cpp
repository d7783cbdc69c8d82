// Progress reporting, the progress control and the wait box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <cstring>

#include "mirv32.h"
#include "mirv32_messages.h"
#include "platform/gdi/objects.h"
#include "platform/muldiv.h"
#include "progress/progress.h"
#include "progress/progress_control.h"
#include "progress/progress_geometry.h"
#include "progress/progress_paint.h"
#include "progress/wait_box.h"

namespace progress = mirv::progress;

namespace {

// Counts every call of counting_callback. Each test that uses it resets it, because globals keep
// their values from one test to the next.
int g_calls = 0;
// The value counting_callback returns. Setting it to 0 makes the next progress::step report a
// stop.
int g_answer = 1;
int counting_callback() {
    ++g_calls;
    return g_answer;
}

// The wait box is a window of its own even though it has a parent, so it is listed among the
// top-level widgets. Returns nullptr when no box is open.
mirv::WaitBox* open_wait_box() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = dynamic_cast<mirv::WaitBox*>(w)) return box;
    return nullptr;
}

TEST(Progress, SecondBeginIsRefusedAndChangesNothing) {
    g_calls = 0;
    g_answer = 1;
    // The first conversion has no window and a callback, so it runs in callback mode and opens no
    // box.
    ASSERT_EQ(progress::begin(nullptr, counting_callback), 0);
    // While a conversion runs, every further begin is refused with IPE_BUSY, with or without a
    // callback or a parent.
    EXPECT_EQ(progress::begin(nullptr, nullptr), IPE_BUSY);
    QWidget parent;
    EXPECT_EQ(progress::begin(&parent, nullptr), IPE_BUSY);
    EXPECT_EQ(open_wait_box(), nullptr);
    // The first conversion's callback is still the one called.
    EXPECT_FALSE(progress::step(10));
    EXPECT_EQ(g_calls, 1);
    progress::end();
    // Once end has run, begin is accepted again.
    EXPECT_EQ(progress::begin(nullptr, nullptr), 0);
    progress::end();
}

TEST(Progress, CallbackIsCalledOncePerStepAndStopsOnZero) {
    g_calls = 0;
    g_answer = 1;
    ASSERT_EQ(progress::begin(nullptr, counting_callback), 0);
    // Kept to show that callback mode leaves the application's override cursor as it was.
    QCursor* before = QGuiApplication::overrideCursor();
    for (int p = 0; p < 5; ++p) EXPECT_FALSE(progress::step(p * 20));
    EXPECT_EQ(g_calls, 5);
    EXPECT_EQ(QGuiApplication::overrideCursor(), before);  // cursor untouched
    // A callback that returns 0 makes step return true, meaning "stop".
    g_answer = 0;
    EXPECT_TRUE(progress::step(100));
    progress::end();
}

TEST(Progress, WaitCursorModeSetsAndRestoresTheCursor) {
    // Requires that every earlier test restored any cursor it set; otherwise the nullptr checks
    // here would fail.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_EQ(progress::begin(nullptr, nullptr), 0);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_FALSE(progress::step(50));
    progress::end();
    // end removes the wait cursor that begin pushed.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Progress, CancelInTheWaitBoxStopsTheNextStepOnly) {
    QWidget parent;
    ASSERT_EQ(progress::begin(&parent, nullptr), 0);
    mirv::WaitBox* box = open_wait_box();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->parentWidget(), &parent);
    EXPECT_FALSE(progress::step(10));
    auto* cancel = box->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    // The click only records the request. The box stays open and the next step reports it.
    cancel->click();
    EXPECT_TRUE(box->isVisible());  // the box stays until the conversion ends
    EXPECT_TRUE(progress::step(20));
    progress::end();
    // end closes the box, so no top-level wait box remains.
    EXPECT_EQ(open_wait_box(), nullptr);
    // The next conversion, in wait-cursor mode, is not stopped by it.
    ASSERT_EQ(progress::begin(nullptr, nullptr), 0);
    EXPECT_FALSE(progress::step(0));
    progress::end();
}

TEST(Progress, EscapeAsksToStopToo) {
    QWidget parent;
    ASSERT_EQ(progress::begin(&parent, nullptr), 0);
    mirv::WaitBox* box = open_wait_box();
    ASSERT_NE(box, nullptr);
    // Escape on the box has the same effect as the cancel button.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(progress::step(20));
    progress::end();
}

TEST(Progress, TimerTicksUpdateTheControlAtTheNextStep) {
    QWidget parent;
    ASSERT_EQ(progress::begin(&parent, nullptr), 0);
    mirv::WaitBox* box = open_wait_box();
    ASSERT_NE(box, nullptr);
    // The box drives a 200 ms timer while it is open.
    EXPECT_TRUE(box->timer().isActive());
    EXPECT_EQ(box->timer().interval(), 200);
    progress::step(30);
    // A step only moves the control after a timer tick. Before the first tick the position stays
    // 0.
    EXPECT_EQ(box->progress()->position, 0u);  // no tick yet
    A0(box, mirv::WM_TIMER, mirv::WAIT_TIMER_ID, 0);
    // After the tick, this step's value of 30 reaches the control.
    progress::step(30);
    EXPECT_EQ(box->progress()->position, 30u);
    progress::step(60);
    EXPECT_EQ(box->progress()->position, 30u);  // at most once per tick
    progress::end();
}

TEST(WaitBox, TextsAndControlsAndScreenshot) {
    QWidget parent;
    mirv::WaitBox box(&parent);
    EXPECT_EQ(box.objectName(), "WAITBOX");
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("Konvertierung läuft...."));
    auto* label = box.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(),
              QString::fromUtf8("Bitte warten, die Dateikonvertierung läuft. Falls Sie den Vorgang "
                                "abbrechen wollen, betätigen Sie die Schaltfläche 'Abbrechen'-"));
    auto* button = box.findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "&Abbrechen");
    EXPECT_EQ(box.progress()->objectName(), "MirvProgress");
    // The control keeps this id as a Qt property, read back with toInt.
    EXPECT_EQ(box.progress()->property("controlId").toInt(), 257);
    // Layout: text above the control above the button, the button centred.
    EXPECT_LT(label->geometry().bottom(), box.progress()->geometry().top());
    EXPECT_LT(box.progress()->geometry().bottom(), button->geometry().top());
    // The button is treated as centred if it is within 3 pixels of the middle.
    EXPECT_NEAR(button->geometry().center().x(), box.width() / 2, 3);
    box.show();
    // Sets a position before the screenshot so the image shows a partly filled bar.
    ProBarProc(box.progress(), mirv::PBM_SETPOS, 45, 0);
    QApplication::processEvents();
    // SCREENSHOT_DIR must expand to a string literal, because it is joined to the file name by
    // adjacent-literal concatenation.
    EXPECT_TRUE(box.grab().save(SCREENSHOT_DIR "/waitbox.png"));
}

TEST(WaitBox, PlacedByTheSizeOfTheWholeWindow) {
    QWidget parent;
    mirv::WaitBox box(&parent);
    box.show();
    QApplication::processEvents();
    const QRect screen = box.screen()->geometry();
    const QRect frame = box.frameGeometry();
    // Without a frame larger than the client area, this test could not tell whether the placement
    // uses the frame or the client size.
    ASSERT_GT(frame.width(), box.width());  // the platform gives the window a frame
    // Centred across the screen by the frame width. For example, a 1920 x 1080 screen and a 400 x
    // 200 frame give left = (1920 - 400) / 2 = 760.
    EXPECT_EQ(frame.left(), screen.left() + (screen.width() - frame.width()) / 2);
    // Placed a third of the way down by the frame height. With the same numbers, top = (1080 -
    // 200) / 3 = 293.
    EXPECT_EQ(frame.top(), screen.top() + (screen.height() - frame.height()) / 3);
}

TEST(ProgressGeometry, MarginsFromTheLetterWidth) {
    EXPECT_EQ(mirv::progress_geometry(200, 40, 7, 13, false).margin, 17);
    EXPECT_EQ(mirv::progress_geometry(60, 40, 7, 13, false).margin, 0);
    mirv::ProgressGeometry g = mirv::progress_geometry(200, 100, 7, 13, true);
    EXPECT_EQ(g.gap, 5);
    EXPECT_EQ(g.tick_height, 4);
    EXPECT_EQ(g.caption_height, 13);
    // 100 - 5, minus 2g + k, minus g/2 + t, minus s + g.
    EXPECT_EQ(g.bar_height, 95 - 23 - 6 - 18);
    EXPECT_EQ(g.caption_top, 5);
    // The bar starts after the caption: gap 5, caption 13, another gap 5, and 2 more pixels,
    // giving 25.
    EXPECT_EQ(g.bar_top, 5 + 13 + 5 + 2);
    // Too small for the extras: the bar takes what is left.
    EXPECT_EQ(mirv::progress_geometry(200, 10, 7, 13, false).bar_height, 5);
}

TEST(ProgressControl, MessagesChangeRangeAndPosition) {
    mirv::ProgressControl c;
    EXPECT_EQ(c.range, 100u);
    EXPECT_EQ(c.position, 0u);
    ProBarProc(&c, mirv::PBM_SETPOS, 30, 0);
    // DELTAPOS adds to the current position: 30 + 10 = 40.
    ProBarProc(&c, mirv::PBM_DELTAPOS, 10, 0);
    EXPECT_EQ(c.position, 40u);
    // Only the low 16 bits become the range: 0x10000 + 200 gives 200.
    ProBarProc(&c, mirv::PBM_SETRANGE, 0x10000 + 200, 0);
    EXPECT_EQ(c.range, 200u);
    // The messages WM_USER + 1 and WM_USER + 3 must leave both range and position unchanged.
    ProBarProc(&c, mirv::WM_USER + 1, 99, 0);
    ProBarProc(&c, mirv::WM_USER + 3, 99, 0);
    EXPECT_EQ(c.range, 200u);
    EXPECT_EQ(c.position, 40u);
    // WM_CREATE puts the range back to its default of 100.
    ProBarProc(&c, mirv::WM_CREATE, 0, 0);
    EXPECT_EQ(c.range, 100u);
    // Erasing the background returns 1 even with no painter in wparam.
    EXPECT_EQ(ProBarProc(&c, mirv::WM_ERASEBKGND, 0, 0), 1);
}

// One painted control. It holds the layout the test expects and h, the text height of the font
// used to check text rows.
struct Rendered {
    QImage image;
    mirv::ProgressGeometry g;
    int h;
};

// The control in a small font, as the wait box gives it: its bar is then
// taller than the percentage text.
void give_small_font(mirv::ProgressControl& c) {
    LOGFONTA lf{};
    lf.lfHeight = -9;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    ProBarProc(&c, mirv::WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    // The font is deleted right after WM_SETFONT, before render_control paints.
    DeleteObject(font);
}

Rendered render_control(int position, int range = 100) {
    mirv::ProgressControl c;
    give_small_font(c);
    c.resize(200, 40);
    // The range is set before the position, so the position is measured against the intended
    // range.
    ProBarProc(&c, mirv::PBM_SETRANGE, static_cast<WPARAM>(range), 0);
    ProBarProc(&c, mirv::PBM_SETPOS, static_cast<WPARAM>(position), 0);
    QImage image(200, 40, QImage::Format_RGB32);
    QPainter p(&image);
    // Both the erase and the paint draw through the QPainter passed in wparam, onto a 200 x 40
    // image.
    ProBarProc(&c, mirv::WM_ERASEBKGND, reinterpret_cast<WPARAM>(&p), 0);
    ProBarProc(&c, mirv::WM_PAINT, reinterpret_cast<WPARAM>(&p), 0);
    p.end();
    // Uses the shared font when one is set, otherwise the control's own font. Its 'x' advance and
    // height feed progress_geometry as they do in the geometry test.
    QFontMetrics m(mirv::ProgressControl::shared_font().value_or(c.font()));
    return {image, mirv::progress_geometry(200, 40, m.horizontalAdvance('x'), m.height(), false),
            m.height()};
}

// Format_RGB32 pixels carry 0xFF in the alpha byte, so it is masked off before comparing against
// plain 0xRRGGBB values.
QRgb at(const QImage& i, int x, int y) { return i.pixel(x, y) & 0xFFFFFF; }

TEST(ProgressControl, PositionFortyFiveAtTwoHundredByForty) {
    Rendered r = render_control(45);
    r.image.save(SCREENSHOT_DIR "/progress45.png");
    const mirv::ProgressGeometry& g = r.g;
    ASSERT_GT(g.bar_height, r.h + 2);  // the text leaves the bar's edges free
    int left = g.bar_left, width = g.bar_right - g.bar_left;
    int fill_right = left + 1 + MulDiv(width, 45, 100);
    // The raised edge's dark line runs along the bottom of the filled part,
    // from one pixel inside its left outline to two inside its right end.
    int row = g.bar_top + g.bar_height - 2;
    int dark_line = 0;
    for (int x = left; x < g.bar_right; ++x) dark_line += at(r.image, x, row) == 0x808080;
    // The dark pixels run from left + 1 to fill_right - 2 inclusive, a count of fill_right - left
    // - 2.
    EXPECT_EQ(dark_line, fill_right - left - 2);
    EXPECT_EQ(at(r.image, fill_right - 2, row), 0x808080u);
    EXPECT_EQ(at(r.image, fill_right - 1, row), 0x000000u);  // the filled part's outline
    EXPECT_EQ(at(r.image, fill_right, row), 0xC0C0C0u);      // the empty bar beyond it
    EXPECT_EQ(at(r.image, g.bar_right - 1, row), 0x000000u);
    // Five ticks below the bar.
    int tick_row = g.ticks_top;
    int ticks = 0;
    // Counting every black pixel across the row checks that only the ticks are black there.
    for (int x = 0; x < 200; ++x) ticks += at(r.image, x, tick_row) == 0x000000;
    EXPECT_EQ(ticks, 5);
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(at(r.image, std::min(left + MulDiv(i, width, 4), g.bar_right - 1), tick_row), 0u)
            << i;
    // Labels under each tick; the text in the middle of the bar.
    for (int i = 0; i <= 4; ++i) {
        // Label centres are spread over the whole width minus the margins, not over the bar.
        int cx = g.margin + MulDiv(i, 200 - 2 * g.margin, 4);
        int dark = 0;
        // Scans one text height below scale_top, cut off at the image's 40 rows, for any dark
        // pixel near each label centre.
        for (int y = g.scale_top; y < std::min(40, g.scale_top + r.h); ++y)
            for (int x = std::max(0, cx - 8); x < std::min(200, cx + 8); ++x)
                dark += qGray(r.image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 0) << "label " << i * 25;
    }
    EXPECT_EQ(mirv::percent_text(45), "45 %");
}

TEST(ProgressControl, PositionZeroDrawsOnlyTheEmptyBarAndRangeZeroShowsMinusOne) {
    Rendered r = render_control(0);
    // One row inside the top outline. With position 0, every pixel inside the outline must be the
    // empty-bar grey.
    int row = r.g.bar_top + 1;
    for (int x = r.g.bar_left + 1; x < r.g.bar_right - 1; ++x)
        ASSERT_EQ(at(r.image, x, row), 0xC0C0C0u) << x;
    // A range of 0 with position 30 also draws no fill.
    Rendered zero = render_control(30, 0);
    for (int x = zero.g.bar_left + 1; x < zero.g.bar_right - 1; ++x)
        ASSERT_EQ(at(zero.image, x, row), 0xC0C0C0u);
    // MulDiv with a zero divisor returns -1, so the text reads "-1 %".
    EXPECT_EQ(mirv::percent_text(MulDiv(30, 100, 0)), "-1 %");
}

TEST(ProgressControl, BackgroundEdgeOnlyForANonWhiteParentBrush) {
    QImage plain(20, 20, QImage::Format_RGB32);
    QPainter p(&plain);
    // A white parent brush gets no edge, so the corner pixel stays white.
    mirv::paint_background(p, plain.rect(), Qt::white, {});
    p.end();
    EXPECT_EQ(at(plain, 1, 1), 0xFFFFFFu);
    QImage grey(20, 20, QImage::Format_RGB32);
    QPainter q(&grey);
    mirv::paint_background(q, grey.rect(), QColor(0xEF, 0xEF, 0xEF), {});
    q.end();
    EXPECT_EQ(at(grey, 1, 1), 0x808080u);    // sunken: shadow at the top left
    EXPECT_EQ(at(grey, 18, 18), 0xFFFFFFu);  // window colour at the bottom right
    EXPECT_EQ(at(grey, 10, 10), 0xEFEFEFu);
}

}  // namespace
