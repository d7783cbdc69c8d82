/*
 * Sets the wait override cursor for a WaitCursor's lifetime when a GUI application exists, and
 * restores it on destruction only if it was set.
 */
#include "platform/ui/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform::ui {

WaitCursor::WaitCursor()
    : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (shown_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    if (shown_ && QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace platform::ui
