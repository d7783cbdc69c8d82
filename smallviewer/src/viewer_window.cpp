/*
 * Implements the viewer's main window around a ListingPane. Menu actions built from menu_table all
 * funnel into run_command by command id. The busy_ flag, held by a BusyScope during archive calls,
 * blocks commands, closing and drops. open_archive lists the archive, retitles the window, hands
 * the rows to the pane and sizes the window to them. View and delete act on the member name of the
 * selected row, and printing passes the rows' display text to print_listing.
 */
#include "viewer_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "archive_filter.h"
#include "archive_ops.h"
#include "corax32.h"
#include "corax32_files.h"
#include "extracted_file.h"
#include "icon_table.h"
#include "launch_command.h"
#include "listing/listing_date.h"
#include "listing/listing_reader.h"
#include "menu_table.h"
#include "platform/msgbox.h"
#include "platform/path.h"
#include "platform/ui/display_text.h"
#include "platform/ui/file_drop.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_handle.h"
#include "texts.h"

namespace brisk {
namespace {}  // namespace

// The dialog runs in save mode so the user can type a name that does not exist yet. Turning off
// overwrite confirmation avoids a prompt when an existing name is picked. Cancelling, or accepting
// with no file, yields nullopt.
std::optional<std::string> ask_archive_name(QWidget* owner) {
    const QStringList filters =
        dialog_filters(string_bytes(kStrFilterTemplate), CxGetExtensionString(0));
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.front());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return platform::ui::path_bytes(dialog.selectedFiles().front());
}

ViewerWindow::ViewerWindow(ViewerServices services, const std::string& archive)
    : services_(std::move(services)), pane_(new ListingPane(this)) {
    setWindowTitle(text(kStrAppTitle));
    // The window icon is the kIconArchive-th slice of the icon strip.
    setWindowIcon(
        QIcon(load_icon_strip().copy(kIconArchive * kIconWidth, 0, kIconWidth, kIconHeight)));
    setCentralWidget(pane_);
    // The menu must exist before open_archive, because fit_to_listing measures the menu bar's
    // height.
    build_menu();
    // A double click goes through run_command, so it is ignored while busy like any menu command.
    connect(pane_->list(), &QListView::doubleClicked, this, [this] { run_command(kCmdView); });
    if (!archive.empty()) open_archive(archive);
    platform::ui::accept_file_drops(
        this, [this](const platform::ui::FileDrop& drop) { drop_files(drop); });
}

void ViewerWindow::build_menu() {
    for (const MenuPopup& popup : menu_table()) {
        QMenu* menu = menuBar()->addMenu(menu_text(popup.title));
        for (const MenuItem& item : popup.items) {
            QAction* action = menu->addAction(menu_text(static_cast<unsigned>(item.command)));
            action->setObjectName(QStringLiteral("command%1").arg(item.command));
            // Shortcuts are window-wide. If a command id repeats in the table, the later action
            // replaces the earlier one in actions_.
            action->setShortcuts(QList<QKeySequence>(item.keys.begin(), item.keys.end()));
            action->setShortcutContext(Qt::WindowShortcut);
            connect(action, &QAction::triggered, this,
                    [this, id = item.command] { run_command(id); });
            actions_[item.command] = action;
            if (item.separator_after) menu->addSeparator();
        }
    }
}

// Returns nullptr for a command id that build_menu never registered.
QAction* ViewerWindow::action(int command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

HWND ViewerWindow::handle() { return platform::ui::to_hwnd(this); }

void ViewerWindow::run_command(int command) {
    if (busy_) return;
    switch (command) {
        case kCmdOpen: open_or_create(); break;
        case kCmdPrint: print_listing_dialog(); break;
        case kCmdDelete: delete_file(); break;
        case kCmdView: view_file(); break;
        // Exit is queued so the close runs after the current handler returns; closeEvent can still
        // refuse it.
        case kCmdExit: QTimer::singleShot(0, this, &QWidget::close); break;
        case kCmdFileManager: launch_file_manager(); break;
        default: break;
    }
}

void ViewerWindow::closeEvent(QCloseEvent* event) {
    // Closing is refused with a beep while an archive operation runs.
    if (busy_) {
        platform::message_beep(0);
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void ViewerWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The window frame is known only now; fit a listing opened before.
    if (!shown_once_ && !archive_.empty()) fit_to_listing();
    shown_once_ = true;
}

void ViewerWindow::open_archive(const std::string& name) {
    // If listing fails, the title, archive_ and rows stay as they were.
    std::optional<std::string> listing = list_archive(handle(), name);
    if (!listing) return;
    const QString shown = platform::ui::display_text(name);
    setWindowTitle(QString::asprintf(string_bytes(kStrTitleTemplate), string_bytes(kStrAppTitle),
                                     shown.toUtf8().constData()));
    archive_ = name;
    // The date form comes from CxIsArchiv's answer for this name.
    pane_->set_rows(std::move(*listing), corax::listing_date_form(CxIsArchiv(name.c_str())));
    fit_to_listing();
}

void ViewerWindow::fit_to_listing() {
    QSize client = pane_->size_for_rows();
    const int menu_height = menuBar()->sizeHint().height();
    const QSize decoration = window_decoration();
    const QRect available = screen()->availableGeometry();
    // The room is the available screen minus the frame and the menu bar. With 1080 available, a 30
    // decoration and a 20 menu, the room is 1030 high.
    const QSize room = available.size() - decoration - QSize(0, menu_height);
    if (client.height() > room.height()) {
        // The list scrolls instead; make room for its scroll bar.
        client.setHeight(room.height());
        // The width is clamped after the scroll bar is added, so the sum never exceeds the room.
        client.rwidth() += pane_->list()->verticalScrollBar()->sizeHint().width();
    }
    client.setWidth(std::min(client.width(), room.width()));
    // The menu height is added back because resize covers the menu bar as well as the pane.
    resize(client.width(), client.height() + menu_height);
    // Keep the window's place unless that would put part of it off the screen.
    QRect frame = frameGeometry();
    // Each shift is zero or negative, so the window only moves left or up. A frame 40 past the
    // right edge moves 40 left.
    const QPoint shift(std::min(0, available.right() - frame.right()),
                       std::min(0, available.bottom() - frame.bottom()));
    if (!shift.isNull()) move(pos() + shift);
}

QSize ViewerWindow::window_decoration() const {
    const QSize known = frameGeometry().size() - geometry().size();
    // Before the window is shown the difference is empty. The offscreen platform draws no frame,
    // so an empty size is final there.
    if (!known.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return known;
    // The window manager frames the window only after it is shown; until
    // then reserve a title bar and a border so that the bottom stays on
    // the screen.
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // The fallback is a border on each side, plus a title bar on top.
    return {2 * border, title + 2 * border};
}

void ViewerWindow::open_or_create() {
    // Without a chooser the command does nothing, not even refocusing the pane.
    if (!services_.choose_archive) return;
    std::optional<std::string> name = services_.choose_archive(this);
    if (name && !name->empty()) {
        if (platform::file_exists(*name)) {
            open_archive(*name);
        } else if (platform::message_box(handle(), string_bytes(kStrCreateQuestion),
                                         string_bytes(kStrWarning), MB_YESNO) == IDYES) {
            archive_ = *name;
            pane_->set_rows({});
        }
    }
    pane_->setFocus();
}

void ViewerWindow::view_file() {
    const std::string row = pane_->selected_row();
    if (row.empty()) return;
    // The member name is the row's text before its first TAB.
    const std::string member(corax::listing_member_name(row));
    platform::ui::WaitCursor wait;
    // Each view extracts into a fresh subfolder of the process's temp folder.
    const std::string folder = temp_.new_subfolder();
    if (folder.empty()) {
        show_error(string_bytes(kStrNoTempFolder));
        return;
    }
    // The busy scope lasts through launch_file, so commands, drops and closing stay blocked while
    // the launched program runs and is waited on.
    BusyScope busy(busy_);
    // If extraction fails, the method returns without an error message of its own.
    if (extract_member(handle(), archive_, member, folder) != CX_OK) return;
    if (std::optional<std::string> file = extracted_file(folder, member))
        launch_file(*file);
    else
        show_error(QString::asprintf(string_bytes(kStrNotExtracted),
                                     platform::ui::display_text(member).toUtf8().constData())
                       .toStdString());
}

void ViewerWindow::show_error(const std::string& text) {
    platform::message_box(handle(), text.c_str(), string_bytes(kStrError), MB_OK | MB_ICONHAND);
}

void ViewerWindow::launch_file(const std::string& path) {
    std::optional<platform::ui::Command> command = command_for_file(path, services_.own_program);
    // A missing command and a failed run both lead to the same start-failure message.
    if (!command || !services_.launcher->run_and_wait(*command)) show_start_failure();
}

void ViewerWindow::show_start_failure() { show_error(string_bytes(kStrCreateProcessFailed)); }

void ViewerWindow::delete_file() {
    const std::string row = pane_->selected_row();
    if (row.empty()) return;
    // Only Yes deletes; No and Cancel both leave the archive alone.
    if (platform::message_box(handle(), string_bytes(kStrDeleteQuestion),
                              string_bytes(kStrSecurity),
                              MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    platform::ui::WaitCursor wait;
    BusyScope busy(busy_);
    // On success only the selected row is removed from the pane, and the archive is not listed
    // again.
    if (delete_member(handle(), archive_, std::string(corax::listing_member_name(row))) == CX_OK)
        pane_->remove_selected_row();
}

void ViewerWindow::drop_files(const platform::ui::FileDrop& drop) {
    if (drop.paths.empty()) return;
    // Drops bypass run_command, so the busy check is repeated here.
    if (busy_) {  // no second archive operation while one is running
        platform::message_beep(0);
        return;
    }
    int result = CX_OK;
    {
        BusyScope busy(busy_);
        // The inner block ends busy_ before the re-listing, so the flag covers only the append.
        result = append_files(handle(), archive_, cx_join_files(drop.paths));
    }
    // The whole archive is listed again so the appended rows appear.
    if (result == CX_OK) open_archive(archive_);
}

void ViewerWindow::print_listing_dialog() {
    // An empty listing opens no print dialog.
    if (pane_->model()->rowCount() == 0) return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, 65534);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return;
    // QPrinter reports page 0 for both ends when no range was chosen. PageRange reads 0 as the
    // open end, so the whole listing prints.
    print_to(printer, {printer.fromPage(), printer.toPage()});
}

void ViewerWindow::print_to(QPrinter& printer, PageRange range) {
    printer.setDocName(platform::ui::display_text(archive_));
    const ListingModel& model = *pane_->model();
    std::vector<QString> rows;
    rows.reserve(static_cast<std::size_t>(model.rowCount()));
    for (int i = 0; i < model.rowCount(); ++i)
        rows.push_back(model.index(i).data(Qt::DisplayRole).toString());
    print_listing(printer, QApplication::font(), windowTitle(), rows, range);
}

void ViewerWindow::launch_file_manager() {
    std::optional<platform::ui::Command> command =
        platform::ui::file_manager_command(platform::current_directory());
    // The file manager is started without waiting and without a busy scope, so the window stays
    // usable.
    if (!command || !services_.launcher->start(*command)) show_start_failure();
}

}  // namespace brisk
