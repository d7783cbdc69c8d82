#include "platform/framework/mdi_child.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMdiArea>
#include <QStyle>

#include "platform/framework/application.h"
#include "platform/framework/document.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/view.h"
#include "platform/ui/resource_image.h"

TMDIChild::TMDIChild(TMDIClient& client, TView& view) : view_(&view) {
    setWidget(view.GetWindow());
    client.addSubWindow(this);
    const TDocument& doc = view.GetDocument();
    const int index = doc.GetViews().size() > 1 ? doc.GetViewIndex(view) : 0;
    setWindowTitle(QString::fromStdString(TView::TitleWithIndex(doc.GetTitle(), index)));
    SizeToView();
}

TMDIChild::~TMDIChild() {
    if (TView* view = view_) {
        view_ = nullptr;
        delete view;
    }
}

void TMDIChild::SizeToView() {
    if (!view_) return;
    const int width = view_->GetPreferredWidth();
    const int height = view_->GetPreferredHeight();
    if (width <= 0 && height <= 0) return;
    // The frame around the view: the sub-window's borders and title bar.
    ensurePolished();
    const QMargins margins = contentsMargins();
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int margin_w =
        margins.left() + margins.right() > 0 ? margins.left() + margins.right() : 2 * border;
    const int margin_h = margins.top() + margins.bottom() > 0 ? margins.top() + margins.bottom()
                                                              : 2 * border + title;
    // A very small view still gets a child whose title bar shows its buttons.
    const QSize least = minimumSizeHint();
    resize(width > 0 ? std::max(width + margin_w, least.width()) : this->width(),
           height > 0 ? std::max(height + margin_h, least.height()) : this->height());
}

void TMDIChild::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    if (placed_) return;
    placed_ = true;
    KeepInsideClient();
}

// Where the other children leave no room, the client's placement puts a new
// child partly outside the client, out of reach of the mouse; it is moved
// back in, overlapping the others, and cut to the client's size if larger.
void TMDIChild::KeepInsideClient() {
    const QMdiArea* area = mdiArea();
    if (!area || isMaximized() || isMinimized()) return;
    const QSize room = area->viewport()->size();
    if (room.isEmpty()) return;
    const QSize fitted = size().boundedTo(room);
    const int x = std::clamp(pos().x(), 0, room.width() - fitted.width());
    const int y = std::clamp(pos().y(), 0, room.height() - fitted.height());
    if (fitted != size() || QPoint(x, y) != pos())
        setGeometry(x, y, fitted.width(), fitted.height());
}

void TMDIChild::SetIconResource(unsigned id) {
    const TApplication* app = TApplication::Current();
    if (!app) return;
    const QPixmap pixmap =
        platform::ui::resource_pixmap(app->GetResources().image(platform::ImageKind::Icon, id));
    if (!pixmap.isNull()) setWindowIcon(QIcon(pixmap));
}

void TMDIChild::ViewGone() {
    view_ = nullptr;
    hide();
    deleteLater();
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    if (TView* view = view_) {
        view_ = nullptr;
        delete view;  // the view releases its window and, last, maybe its document
    }
    QMdiSubWindow::closeEvent(event);
    deleteLater();
}
