#include "platform/framework/window_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QWidget>

#include "view_window.h"

// The plain window that the view paints.
class TWindowView::Canvas : public QWidget {
public:
    explicit Canvas(TWindowView& view) : view_(view) {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        view_.Paint(painter, event->rect(), autoFillBackground());
    }

private:
    TWindowView& view_;
};

namespace {

// A frame without a border of its own, so that a window of the canvas's
// size shows the whole canvas and no scroll bar. It may be made as small as
// its view asks for (a scroll area's own least size is its two bars).
QWidget* scrolling_frame(QWidget* canvas) {
    auto* frame = new QScrollArea;
    frame->setFrameShape(QFrame::NoFrame);
    frame->setMinimumSize(1, 1);
    frame->setWidgetResizable(true);  // a larger window stretches the canvas
    frame->setWidget(canvas);
    return frame;
}

}  // namespace

TWindowView::TWindowView(TDocument& doc, Scrolling scrolling)
    : TView(doc),
      canvas_(new Canvas(*this)),
      window_(scrolling == Scrolling::AsNeeded ? scrolling_frame(canvas_) : canvas_) {}

// The frame owns the canvas: releasing the window deletes both.
TWindowView::~TWindowView() { framework_detail::ReleaseViewWindow(window_); }

QWidget* TWindowView::GetWindow() const { return window_; }

void TWindowView::Invalidate() { canvas_->update(); }

void TWindowView::SetCanvasSize(QSize size) { canvas_->setMinimumSize(size); }
