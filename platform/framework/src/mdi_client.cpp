/*
 * The MDI client area that holds document child windows. A child counts only while it still has a
 * view. GetChildren and GetActiveChild skip TMDIChild windows whose view is gone, so such a child
 * is not listed, not closed by CloseChildren and not counted when commands are enabled. The window
 * commands cascade or tile the children, line up the minimised ones, or close them all.
 */
#include "platform/framework/mdi_client.h"

#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_child.h"

TMDIClient::TMDIClient(QWidget* parent) : QMdiArea(parent) {
    // Activation follows creation order, so cycling through children goes in the order they were
    // opened.
    setActivationOrder(QMdiArea::CreationOrder);
    SetBackgroundColor(QColor(128, 128, 128));
}

void TMDIClient::SetBackgroundColor(const QColor& color) {
    background_ = color;
    setBackground(QBrush(color));
}

QList<TMDIChild*> TMDIClient::GetChildren() const {
    QList<TMDIChild*> children;
    for (QMdiSubWindow* window : subWindowList(QMdiArea::CreationOrder))
        if (auto* child = qobject_cast<TMDIChild*>(window); child && child->GetView())
            children.push_back(child);
    return children;
}

TMDIChild* TMDIClient::GetActiveChild() const {
    auto* child = qobject_cast<TMDIChild*>(activeSubWindow());
    return child && child->GetView() ? child : nullptr;
}

bool TMDIClient::CloseChildren() {
    // Stops at the first child that refuses to close and returns false; children already closed
    // stay closed.
    for (TMDIChild* child : GetChildren())
        if (!child->close()) return false;
    return true;
}

bool TMDIClient::EvCommand(unsigned id) {
    switch (id) {
        case CM_CASCADECHILDREN: cascadeSubWindows(); return true;
        case CM_TILECHILDREN: tileSubWindows(); return true;
        case CM_ARRANGEICONS: ArrangeIcons(); return true;
        // The result of CloseChildren is not used; the command counts as handled either way.
        case CM_CLOSECHILDREN: CloseChildren(); return true;
        default: return false;
    }
}

bool TMDIClient::EvCommandEnable(TCommandEnabler& ce) {
    switch (ce.GetId()) {
        case CM_CASCADECHILDREN:
        case CM_TILECHILDREN:
        case CM_ARRANGEICONS:
        case CM_CLOSECHILDREN: ce.Enable(!GetChildren().isEmpty()); return true;
        default: return false;
    }
}

void TMDIClient::ArrangeIcons() {
    // Minimised children line up along the bottom edge, left to right.
    int x = 0;
    for (TMDIChild* child : GetChildren()) {
        if (!child->isMinimized()) continue;
        const QSize size = child->size();
        // The row starts again at the left edge, on the same bottom line, when the next child
        // would pass the right edge. The x > 0 test keeps a child wider than the viewport at x 0
        // instead of wrapping before it.
        if (x > 0 && x + size.width() > viewport()->width()) x = 0;
        child->move(x, viewport()->height() - size.height());
        x += size.width();
    }
}
