#include "view_window.h"

#include "platform/framework/mdi_child.h"

namespace framework_detail {

void ReleaseViewWindow(QWidget* window) {
    if (!window) return;
    // The child that showed the window goes later; the window goes now, so
    // that nothing paints through a view that no longer exists.
    if (auto* child = qobject_cast<TMDIChild*>(window->parentWidget())) child->ViewGone();
    delete window;
}

}  // namespace framework_detail
