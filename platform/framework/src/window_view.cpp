#include "platform/framework/window_view.h"

#include <QPaintEvent>
#include <QPainter>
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

TWindowView::TWindowView(TDocument& doc) : TView(doc), window_(new Canvas(*this)) {}

TWindowView::~TWindowView() { framework_detail::ReleaseViewWindow(window_); }

QWidget* TWindowView::GetWindow() const { return window_; }

void TWindowView::Invalidate() { window_->update(); }
