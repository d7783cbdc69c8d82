// The extraction's progress: the callback's pumping, wait cursors and
// progress bar, and the request block an extraction hands to the library.
#include <gtest/gtest.h>

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QStatusBar>
#include <sstream>

#include "expand_callback.h"
#include "extract_fixture.h"
#include "extract_to_temp.h"
#include "extraction_ui.h"
#include "member_folder.h"
#include "progress_bar.h"

namespace {

using extract_test::ReadFile;

// Counts the events of one type an object receives.
class EventCounter : public QObject {
public:
    // Installs itself as an event filter, so it counts each event of type_ the watched object
    // receives; returning false lets every event through.
    EventCounter(QObject* watched, QEvent::Type type) : type_(type) {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

// Receives posted events; each delivery shows that waiting events were
// processed.
class PostedEventSink : public QObject {
public:
    int delivered = 0;
    void Post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++delivered;
        return true;
    }
};

// Eight distinct shapes, one per wait cursor, so that CursorIndex can tell from the override
// cursor's shape which of the eight the callback chose.
const Qt::CursorShape kShapes[tolvane::kWaitCursorCount] = {
    Qt::WaitCursor,    Qt::BusyCursor,         Qt::CrossCursor,     Qt::IBeamCursor,
    Qt::SizeAllCursor, Qt::PointingHandCursor, Qt::ForbiddenCursor, Qt::UpArrowCursor};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame.resize(400, 200);
        frame.statusBar()->showMessage("Ready");
        frame.show();
        tolvane::ExtractionUi ui;
        ui.frame = &frame;
        ui.status_bar = frame.statusBar();
        for (int i = 0; i < tolvane::kWaitCursorCount; ++i)
            ui.wait_cursors[i] = QCursor(kShapes[i]);
        tolvane::SetExtractionUi(ui);
        // Far past whatever an earlier test left as the last tick.
        static std::uint64_t base = 1'000'000;
        base += 1'000'000;
        tick = base;
        // The callback reads tick through this clock, so each test moves time just by setting
        // tick.
        tolvane::SetProgressTickClock([this] { return tick; });
    }
    void TearDown() override {
        // An empty clock puts the system clock back, and an empty ExtractionUi brings back the
        // system wait cursors for later tests.
        tolvane::SetProgressTickClock({});
        tolvane::SetExtractionUi({});
    }

    // Gives -1 when no override cursor is set or its shape is not one of kShapes.
    int CursorIndex() const {
        const QCursor* c = QGuiApplication::overrideCursor();
        if (!c) return -1;
        for (int i = 0; i < tolvane::kWaitCursorCount; ++i)
            if (c->shape() == kShapes[i]) return i;
        return -1;
    }

    ArchiveRequest ProgressRequest(int percent) {
        ArchiveRequest r{};
        r.dwSize = sizeof r;
        // The status bar goes in as the progress window, so PaintProgress draws the overlay over
        // it.
        r.hWndProgress = frame.statusBar();
        r.nPercent = percent;
        return r;
    }

    QMainWindow frame;
    std::uint64_t tick = 0;
};

TEST_F(ProgressTest, AThousandCallsWithin300msPumpOnceTurnTheCursorOnceAndPaintEachTime) {
    // Make the bar once so that its paints can be counted from the start.
    tolvane::ShowProgressBar(frame.statusBar(), "", 0);
    QWidget* bar = tolvane::ProgressBarOf(frame.statusBar());
    ASSERT_NE(bar, nullptr);
    EventCounter paints(bar, QEvent::Paint);
    PostedEventSink sink;
    // The callback only changes an override cursor that is already set, so one is set first.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);

    ArchiveRequest r = ProgressRequest(0);
    sink.Post();
    // This first call comes long after the last tick, so it pumps: the posted event arrives and a
    // cursor is chosen.
    EXPECT_EQ(ExpandCallback(CXCB_PERCENT, &r), 0);
    EXPECT_EQ(sink.delivered, 1);
    const int first = CursorIndex();
    ASSERT_GE(first, 0);

    sink.Post();
    const std::uint64_t start = tick;
    for (int i = 1; i < 1000; ++i) {
        // i*300/999 rises from 0 to 300, and a gap of 300 ms or less does not pump, so no call in
        // this loop delivers the second posted event.
        tick = start + static_cast<std::uint64_t>(i) * 300 / 999;  // the last one at 300 ms
        r.nPercent = i / 10;
        EXPECT_EQ(ExpandCallback(CXCB_PERCENT, &r), 0);
        if (sink.delivered != 1) {
            ADD_FAILURE() << "pumped again at call " << i;
            break;
        }
    }
    EXPECT_EQ(CursorIndex(), first);
    // One paint for each of the 1000 CXCB_PERCENT calls, the first one and the 999 in the loop,
    // because ShowProgressBar repaints at once.
    EXPECT_EQ(paints.count, 1000);

    // 301 ms after the last pump is past kPumpInterval, so even a poll pumps and turns the cursor.
    tick = start + 301;
    EXPECT_EQ(ExpandCallback(CXCB_POLL, nullptr), 0);  // a poll without a request
    EXPECT_EQ(sink.delivered, 2);
    EXPECT_EQ(CursorIndex(), (first + 1) % tolvane::kWaitCursorCount);
    EXPECT_EQ(paints.count, 1000);  // polls paint nothing

    // All eight in turn.
    for (int i = 2; i <= tolvane::kWaitCursorCount; ++i) {
        tick += 301;
        // CXCB_FILE pumps too; each step of 301 ms turns to the next cursor, wrapping round after
        // eight.
        ExpandCallback(CXCB_FILE, &r);
        EXPECT_EQ(CursorIndex(), (first + i) % tolvane::kWaitCursorCount);
    }
    QGuiApplication::restoreOverrideCursor();
    tolvane::HideProgressBar(frame.statusBar());
}

TEST_F(ProgressTest, TheBarIsSplitAtThePercentageWithTheFileName) {
    ArchiveRequest r = ProgressRequest(0);
    std::string name(60, 'W');
    r.lpstrCurrentFile = name.c_str();
    // The name is saved on CXCB_FILE and painted on the later CXCB_PERCENT, even though
    // lpstrCurrentFile is cleared in between.
    ExpandCallback(CXCB_FILE, &r);
    name.assign(60, 'X');  // the callback keeps a copy of its own
    r.lpstrCurrentFile = nullptr;
    r.nPercent = 25;
    ExpandCallback(CXCB_PERCENT, &r);
    QWidget* bar = tolvane::ProgressBarOf(frame.statusBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), frame.statusBar()->rect());

    const QImage image = bar->grab().toImage();
    const int w = image.width(), h = image.height();
    // The grabbed image can have more pixels than the widget on a high-density screen, so the
    // split is scaled from widget pixels to image pixels.
    const int split = tolvane::ProgressSplit(25, bar->width()) * w / bar->width();
    const auto count = [&](int from, int to, QRgb colour) {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = from; x < to; ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    };
    const QRgb blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255), grey = qRgb(192, 192, 192),
               black = qRgb(0, 0, 0);
    // Pixels in the middle of each part on the bottom row, below the name drawn from (1,1), show
    // the two backgrounds.
    EXPECT_EQ(image.pixel(split / 2, h - 1) & 0xFFFFFF, blue & 0xFFFFFF);
    EXPECT_EQ(image.pixel((split + w) / 2, h - 1) & 0xFFFFFF, grey & 0xFFFFFF);
    EXPECT_GT(count(0, split, white), 0) << "the name, white on blue";
    // There is no black left of the split and no blue or white right of it: the clip keeps each
    // part's colours apart.
    EXPECT_EQ(count(0, split, black), 0);
    EXPECT_GT(count(split, w, black), 0) << "the name, black on grey";
    EXPECT_EQ(count(split, w, blue), 0);
    EXPECT_EQ(count(split, w, white), 0);

    EXPECT_EQ(tolvane::ProgressSplit(0, 401), 0);
    EXPECT_EQ(tolvane::ProgressSplit(50, 401), 201);  // 200.5, rounded
    EXPECT_EQ(tolvane::ProgressSplit(100, 401), 401);
    EXPECT_EQ(tolvane::ProgressSplit(250, 401), 401);  // a module's bad percentage
    EXPECT_EQ(tolvane::ProgressSplit(-5, 401), 0);

    tolvane::HideProgressBar(frame.statusBar());
    EXPECT_FALSE(bar->isVisible());
}

// The request block as the library receives it, and the window's state
// while it works, through the fake LZH module.
TEST_F(ProgressTest, AnExtractionDisablesTheFrameAndShowsItsProgressInTheStatusBar) {
    TestDir dir;
    const std::string archive = dir.file("ONE.LZH", "member bytes");
    ScopedEnv log("EXTRACT_FAKE_LOG", dir.path() + "fake.log");
    std::vector<bool> enabled_while_working;
    tolvane::SetProgressTickClock([&] {
        enabled_while_working.push_back(frame.isEnabled());
        return tick += 1000;
    });

    const std::optional<std::string> copy = tolvane::ExtractToTemp(archive, "DOCS/ONE.TXT");
    ASSERT_TRUE(copy);
    EXPECT_EQ(ReadFile(*copy), "member bytes");
    // The clock is read once per callback, so three entries mean three callbacks, each made while
    // the frame was disabled.
    ASSERT_EQ(enabled_while_working, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_FALSE(tolvane::ProgressBarOf(frame.statusBar())->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    std::ostringstream expected;
    // The fake module logs the request's fields joined by '|': size, owner window, flags, member,
    // folder, callback and progress window.
    expected << sizeof(ArchiveRequest) << '|' << static_cast<void*>(&frame) << '|' << ARF_NOPATHS
             << "|DOCS/ONE.TXT|" << std::filesystem::path(*copy).parent_path().string() << '|'
             << reinterpret_cast<void*>(&ExpandCallback) << '|'
             << static_cast<void*>(frame.statusBar()) << '\n';
    EXPECT_EQ(ReadFile(dir.path() + "fake.log"), expected.str());
    tolvane::DeleteMemberCopy(*copy);

    // A failing library: nothing is left, the frame comes back all the same.
    ScopedEnv result("EXTRACT_FAKE_RESULT", "2021");
    // With the fake module reporting failure, ExtractToTemp deletes the member folder it made and
    // returns none.
    EXPECT_FALSE(tolvane::ExtractToTemp(archive, "ONE.TXT"));
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_TRUE(extract_test::FilesInMemberFolders().empty());
    EXPECT_EQ(extract_test::MemberFolderCount(), 0);
}

}  // namespace
