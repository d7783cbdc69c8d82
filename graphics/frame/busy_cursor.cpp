/*
 * Shows the wait cursor for the object's lifetime, but only where a Qt half for a display is
 * available.
 */
#include "busy_cursor.h"

#include "qt_half_loader.h"

namespace mirv {

BusyCursor::BusyCursor() : qt_(qt_half_for_display()) {
    if (qt_) cursor_ = qt_->show_wait_cursor();
}

BusyCursor::~BusyCursor() {
    if (cursor_) qt_->restore_cursor(cursor_);
}

}  // namespace mirv
