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

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "first_paint_clock.h"
#include "viewer_window.h"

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
    bench::FirstPaintClock first_paint(clock);
    brisk::ViewerWindow window(brisk::ViewerServices{brisk::system_launcher(), argv[0], {}},
                               argv[1]);
    const int rows = window.pane()->model()->rowCount();
    if (rows == 0) {
        std::fprintf(stderr, "bench_brisk32_open: %s gave no rows\n", argv[1]);
        return 1;
    }
    first_paint.EndProcessAtFirstPaint([rows](double ms) {
        std::printf("first_paint_ms=%.1f rows=%d peak_rss_kb=%ld\n", ms, rows,
                    bench::peak_rss_kb());
    });
    window.pane()->list()->viewport()->installEventFilter(&first_paint);
    window.show();
    QTimer::singleShot(bench::kPaintTimeoutMs, &app, &QCoreApplication::quit);
    app.exec();

    std::fprintf(stderr, "bench_brisk32_open: the list was never painted\n");
    return 1;
}
