#pragma once
// How a view lets go of its window: the MDI child that shows it learns that
// the view is gone and closes; a window no child took is deleted.
#include <QWidget>

namespace framework_detail {

void ReleaseViewWindow(QWidget* window);

}  // namespace framework_detail
