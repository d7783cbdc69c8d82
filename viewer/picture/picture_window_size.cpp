#include "picture_window_size.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace {

// What the main window takes around its client area while it is shown.
QSize main_window_chrome(const QWidget* main_window) {
    const auto* frame = qobject_cast<const QMainWindow*>(main_window);
    if (!frame || !frame->isVisible() || !frame->centralWidget()) return {0, 0};
    return (frame->frameGeometry().size() - frame->centralWidget()->size()).expandedTo(QSize(0, 0));
}

// The borders and title bar of an MDI child.
QSize child_chrome() {
    const QStyle* style = QApplication::style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight);
    return {2 * border, 2 * border + title};
}

}  // namespace

QSize PictureWindowSize(QSize picture, QSize room, int scroll_bar_extent) {
    if (room.isEmpty()) return picture;
    QSize size = picture;
    bool horizontal_bar = false;
    bool vertical_bar = false;
    // A bar taken for one side can make the other side too large: two rounds
    // settle both.
    for (int round = 0; round < 2; ++round) {
        if (!horizontal_bar && size.width() > room.width()) {
            horizontal_bar = true;
            size.setHeight(size.height() + scroll_bar_extent);
        }
        if (!vertical_bar && size.height() > room.height()) {
            vertical_bar = true;
            size.setWidth(size.width() + scroll_bar_extent);
        }
    }
    return size.boundedTo(room);
}

QSize PictureWindowRoom(const QWidget* main_window) {
    const QScreen* screen = main_window ? main_window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QSize room =
        screen->availableGeometry().size() - main_window_chrome(main_window) - child_chrome();
    return room.expandedTo(QSize(1, 1));
}
