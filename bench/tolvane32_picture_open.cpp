// tolvane32 opening a picture member of an archive to a painted picture
// window, with the real libraries and the build's ARC module: the program
// starts, opens the archive (its list window), then opens the member as a
// child document of the archive's with the picture template (extraction to
// a private copy, reading the picture, the window) and stops at the first
// paint of the picture window. Run as a whole process (bench/
// picture_member_vs_giftopnm.sh times it against extracting with corax and
// decoding with giftopnm).
//
//   bench_tolvane32_picture_open ARCHIVE MEMBER
//
// Prints one line: "first_paint_ms=<ms> member_ms=<ms> picture=<w>x<h>
// peak_rss_kb=<kB>": the time from the QApplication being set up to the
// first paint of the picture, the part of it from asking for the member,
// and the picture's size. Exits non-zero when the member opens no picture
// or nothing is painted within a minute.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <string>

#include "app/tolvane_app.h"
#include "docmanager/route.h"
#include "docmanager/templates.h"
#include "first_paint_clock.h"
#include "picture/bmp_document.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/view.h"
#include "tolvane32_resources.h"

namespace {

// What the member's picture window paints on.
QWidget* canvas_of(const TLZHBmpDocument& doc) {
    if (doc.GetViews().empty()) return nullptr;
    auto* area = qobject_cast<QScrollArea*>(doc.GetViews().front()->GetWindow());
    return area ? area->widget() : nullptr;
}

TDocument* archive_document(const TApplication& app) {
    const TDocManager* manager = app.GetDocManager();
    return manager && !manager->GetDocuments().empty() ? manager->GetDocuments().front() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ARCHIVE MEMBER\n", argv[0]);
        return 2;
    }
    const std::string member = argv[2];
    QApplication qt(argc, argv);
    QElapsedTimer clock;
    clock.start();
    QPointer<QWidget> canvas_watched;  // set once the picture window exists
    bench::FirstPaintClock first_paint(
        clock, [&](QObject* object) { return canvas_watched && object == canvas_watched; });
    qt.installEventFilter(&first_paint);
    platform::Resources resources(resources::tolvane32);
    tolvaneApp app(resources, {argv[1]});

    constexpr int kPictureIndex = static_cast<int>(tolvane::TemplateNumber::Picture) - 1;
    TDocTemplate* pictures = tolvane::document_templates()[kPictureIndex];
    double asked_at_ms = 0;
    QSize picture_size;
    bool failed = false;
    // Once the archive is open (the frame opens it while it is set up), the
    // member, the way the archive's list opens it.
    QTimer open_member;
    open_member.setInterval(0);
    QObject::connect(&open_member, &QTimer::timeout, [&] {
        TDocument* archive = archive_document(app);
        if (!archive) return;  // not open yet
        open_member.stop();
        asked_at_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        auto* doc = dynamic_cast<TLZHBmpDocument*>(pictures->CreateDoc(member.c_str(), archive));
        QWidget* canvas = doc ? canvas_of(*doc) : nullptr;
        if (!doc || !doc->GetBitmap() || !canvas) {
            failed = true;
            qApp->quit();
            return;
        }
        picture_size = doc->GetBitmap()->size();
        canvas_watched = canvas;
        canvas->update();
    });
    open_member.start();
    QTimer::singleShot(bench::kPaintTimeoutMs, &qt, &QCoreApplication::quit);
    app.Run();
    if (failed) {
        std::fprintf(stderr, "bench_tolvane32_picture_open: %s opened no picture\n",
                     member.c_str());
        return 1;
    }
    if (!first_paint.elapsed_ms()) {
        std::fprintf(stderr, "bench_tolvane32_picture_open: the picture was not painted\n");
        return 1;
    }
    std::printf("first_paint_ms=%.1f member_ms=%.1f picture=%dx%d peak_rss_kb=%ld\n",
                *first_paint.elapsed_ms(), *first_paint.elapsed_ms() - asked_at_ms,
                picture_size.width(), picture_size.height(), bench::peak_rss_kb());
    return 0;
}
