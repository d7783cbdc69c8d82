#pragma once
// What the viewer start-up benchmarks share: a clock that stops at the
// first paint of the widget they wait for and then ends the event loop, the
// time they give up after, and the process's peak memory.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace bench {

// A program whose widget has not painted after this long reports a
// failure instead of waiting for ever.
inline constexpr int kPaintTimeoutMs = 60000;

// Install it as an event filter (on the widget, or on the application with
// a predicate that picks the widget). The clock stops at the first paint
// event that the predicate accepts (every watched object without one).
class FirstPaintClock : public QObject {
public:
    using Predicate = std::function<bool(QObject*)>;

    explicit FirstPaintClock(const QElapsedTimer& clock, Predicate watched = {})
        : clock_(clock), watched_(std::move(watched)) {}

    void SetPredicate(Predicate watched) { watched_ = std::move(watched); }

    // Ends the process at the first paint, after `report` has printed the
    // result: what the program would do after its first sight (work queued
    // for later, tearing down) is no part of its start-up, and the two
    // viewers queue different work.
    void EndProcessAtFirstPaint(std::function<void(double ms)> report) {
        report_ = std::move(report);
    }
    std::optional<double> elapsed_ms() const { return elapsed_ms_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && !elapsed_ms_ && (!watched_ || watched_(object))) {
            elapsed_ms_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            if (report_) {
                report_(*elapsed_ms_);
                std::fflush(stdout);
                std::_Exit(0);
            }
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(object, event);
    }

private:
    const QElapsedTimer& clock_;
    Predicate watched_;
    std::optional<double> elapsed_ms_;
    std::function<void(double)> report_;
};

inline long peak_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace bench
