/*
 * Draws extraction progress as a child widget named extractionProgressBar laid over a status bar.
 * ShowProgressBar finds that widget by name among the status bar's direct children or makes it,
 * then resizes, raises and repaints it at once. HideProgressBar only hides it, so one overlay per
 * status bar is reused across extractions. The overlay lets mouse events through to what lies
 * under it and paints its whole area itself.
 */
#include "progress_bar.h"

#include <QPainter>
#include <algorithm>

#include "platform/muldiv.h"

namespace tolvane {
namespace {

constexpr const char* kBarName = "extractionProgressBar";
const QColor kDoneBackground(0, 0, 255);
const QColor kDoneText(255, 255, 255);
const QColor kRestBackground(192, 192, 192);
const QColor kRestText(0, 0, 0);

class ProgressBarOverlay : public QWidget {
public:
    explicit ProgressBarOverlay(QWidget* status_bar) : QWidget(status_bar) {
        setObjectName(kBarName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void Set(const QString& name, int percent) {
        name_ = name;
        percent_ = percent;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = rect();
        painter.fillRect(area, kRestBackground);
        // Example: 25 percent of a 400-pixel width splits at 100, so x 0 to 99 are blue and 100 to
        // 399 grey.
        const int split = ProgressSplit(percent_, area.width());
        PaintPart(painter, QRect(0, 0, split, area.height()), kDoneBackground, kDoneText);
        PaintPart(painter, QRect(split, 0, area.width() - split, area.height()), kRestBackground,
                  kRestText);
    }

private:
    // One part: its background, and the name at (1,1) clipped to the part.
    void PaintPart(QPainter& painter, const QRect& part, const QColor& background,
                   const QColor& text) {
        if (part.isEmpty()) return;
        painter.save();
        painter.setClipRect(part);
        painter.fillRect(part, background);
        painter.setPen(text);
        // The name is drawn over the whole widget from (1,1) in each part, and the clip keeps only
        // the piece inside that part, so its colour changes exactly at the split.
        painter.drawText(rect().adjusted(1, 1, 0, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name_);
        painter.restore();
    }

    QString name_;
    int percent_ = 0;
};

ProgressBarOverlay* OverlayOf(QWidget* status_bar) {
    return dynamic_cast<ProgressBarOverlay*>(
        status_bar ? status_bar->findChild<QWidget*>(kBarName, Qt::FindDirectChildrenOnly)
                   : nullptr);
}

}  // namespace

int ProgressSplit(int percent, int width) {
    // The percentage is clamped to 0..100 and a negative width is taken as 0; MulDiv rounds, so 50
    // percent of 401 gives 201.
    return MulDiv(std::clamp(percent, 0, 100), std::max(width, 0), 100);
}

void ShowProgressBar(QWidget* status_bar, const QString& name, int percent) {
    if (!status_bar) return;
    ProgressBarOverlay* bar = OverlayOf(status_bar);
    if (!bar) bar = new ProgressBarOverlay(status_bar);
    bar->Set(name, percent);
    bar->setGeometry(status_bar->rect());
    bar->show();
    bar->raise();
    bar->repaint();
}

void HideProgressBar(QWidget* status_bar) {
    if (!status_bar) return;
    if (ProgressBarOverlay* bar = OverlayOf(status_bar)) bar->hide();
    status_bar->update();
}

QWidget* ProgressBarOf(QWidget* status_bar) { return OverlayOf(status_bar); }

}  // namespace tolvane
