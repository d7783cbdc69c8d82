#include "platform/framework/view.h"

#include <QWidget>

#include "platform/framework/document.h"
#include "platform/framework/mdi_child.h"
#include "view_window.h"

TView::TView(TDocument& doc) : doc_(doc) { doc_.AttachView(this); }

TView::~TView() {
    // The subclass destroys its own window; the child that showed it only
    // needs to learn that the view is gone.
    doc_.DetachView(this);
}

std::string TView::TitleWithIndex(const std::string& title, int index) {
    return index > 0 ? title + ":" + std::to_string(index) : title;
}

bool TView::SetDocTitle(const std::string& title, int index) {
    QWidget* window = GetWindow();
    if (!window) return false;
    const QString text = QString::fromStdString(TitleWithIndex(title, index));
    window->setWindowTitle(text);
    if (auto* child = qobject_cast<TMDIChild*>(window->parentWidget())) child->setWindowTitle(text);
    return true;
}

void TView::ReleaseWindow(QWidget* window) { framework_detail::ReleaseViewWindow(window); }
