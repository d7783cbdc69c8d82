// Start-up of tolvane32 on one archive, to the first paint of the archive's
// list window, with the real libraries and the build's ARC module. Run as a
// whole process (bench/viewer_startup.sh times it against bench_brisk32_open
// on the same archive), so that loading the libraries, building the
// document templates and setting up the frame all count.
//
//   bench_tolvane32_open ARCHIVE
//
// Prints one line: "first_paint_ms=<ms> peak_rss_kb=<kB> rows=<n>", the time from
// the QApplication being set up to the first paint of a list's viewport.
// Exits non-zero when no list is painted within a minute.

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/tolvane_app.h"
#include "first_paint_clock.h"
#include "tolvane32_resources.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ARCHIVE\n", argv[0]);
        return 2;
    }
    QApplication qt(argc, argv);
    QElapsedTimer clock;
    clock.start();
    // The first paint of any list's viewport, and the rows the list holds.
    long rows = -1;
    bench::FirstPaintClock first_paint(clock, [&rows](QObject* object) {
        auto* view = qobject_cast<QAbstractItemView*>(object->parent());
        if (!view || view->viewport() != object) return false;
        rows = view->model() ? view->model()->rowCount() : -1;
        return true;
    });
    first_paint.EndProcessAtFirstPaint([&rows](double ms) {
        std::printf("first_paint_ms=%.1f peak_rss_kb=%ld rows=%ld\n", ms, bench::peak_rss_kb(),
                    rows);
    });
    qt.installEventFilter(&first_paint);
    platform::Resources resources(resources::tolvane32);
    tolvaneApp app(resources, {argv[1]});
    QTimer::singleShot(bench::kPaintTimeoutMs, &qt, &QCoreApplication::quit);
    app.Run();
    std::fprintf(stderr, "bench_tolvane32_open: no list was painted\n");
    return 1;
}
