// Time from opening an archive in the brisk32 window to the first paint of
// its list, and the process's peak memory, with the real archive library and
// the real ARC support module.
//
//   bench_brisk32_open ARCHIVE
//
// Prints one line: "first_paint_ms=<ms> rows=<rows> peak_rss_kb=<kB>". The
// clock starts after QApplication is set up and stops when the list's
// viewport receives its first paint event. Exits non-zero when the archive
// gives no rows or the list is not painted within a minute.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "viewer_window.h"

namespace {

// A window that has not painted its list after this long is reported as a
// failure instead of waiting for ever.
constexpr int kPaintTimeoutMs = 60000;

// Stops a clock at the first paint event of the widget it watches and ends
// the event loop once that paint has been handled.
class FirstPaintClock : public QObject {
public:
    explicit FirstPaintClock(const QElapsedTimer& clock) : clock_(clock) {}

    std::optional<double> elapsed_ms() const { return elapsed_ms_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !elapsed_ms_) {
            elapsed_ms_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
    std::optional<double> elapsed_ms_;
};

long peak_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ARCHIVE\n", argv[0]);
        return 2;
    }
    // The build's own ARC module, whatever the environment says.
    setenv("CORAX_MODULE_PATH", ARCSUP_MODULE_DIR, 1);
    QApplication app(argc, argv);

    QElapsedTimer clock;
    clock.start();
    FirstPaintClock first_paint(clock);
    brisk::ViewerWindow window(brisk::ViewerServices{brisk::system_launcher(), argv[0], {}},
                               argv[1]);
    const int rows = window.pane()->model()->rowCount();
    if (rows == 0) {
        std::fprintf(stderr, "bench_brisk32_open: %s gave no rows\n", argv[1]);
        return 1;
    }
    window.pane()->list()->viewport()->installEventFilter(&first_paint);
    window.show();
    QTimer::singleShot(kPaintTimeoutMs, &app, &QCoreApplication::quit);
    app.exec();

    if (!first_paint.elapsed_ms()) {
        std::fprintf(stderr, "bench_brisk32_open: the list was never painted\n");
        return 1;
    }
    std::printf("first_paint_ms=%.1f rows=%d peak_rss_kb=%ld\n", *first_paint.elapsed_ms(), rows,
                peak_rss_kb());
    return 0;
}
