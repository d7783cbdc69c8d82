#pragma once
// How large a picture window asks to be: as large as its picture, but no
// larger than the room the screen leaves it, so that a huge picture opens in
// a window that fits on the screen and scrolls.
#include <QSize>

class QWidget;

// The picture's size cut to `room` (an empty room: no bound). A side that is
// cut brings a scroll bar across the other side: that side then asks for the
// bar's `scroll_bar_extent` more, as far as the room allows.
QSize PictureWindowSize(QSize picture, QSize room, int scroll_bar_extent);

// The room for a view in a child of `main_window` (may be null): the available
// area of its screen (the primary screen without one), less its frame, menu,
// tool and status bars while it is shown, and less the child's own borders
// and title bar. Empty when there is no screen.
QSize PictureWindowRoom(const QWidget* main_window);
