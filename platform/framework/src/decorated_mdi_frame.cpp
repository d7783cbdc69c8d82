/*
 * The MDI main frame builds its menu bar from a menu resource and swaps in the active view's
 * popups of the same title. It sends each command from a menu, toolbar button or accelerator along
 * one route: the active view, its document, the client, the document manager, then the
 * application. Toolbar buttons are re-enabled on a 500 ms timer and through a zero-delay
 * single-shot timer, which waits for the client's first paint. Palette events of the display are
 * passed to every window view, and status tips go to the status bar's hint area.
 */
#include "platform/framework/decorated_mdi_frame.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "platform/framework/accelerators.h"
#include "platform/framework/application.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/menu_builder.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/view.h"
#include "platform/framework/window_view.h"
#include "platform/ui/resource_image.h"

namespace {

// Desktop theme icons for the commands that have a fitting one.
const char* ThemeIconName(unsigned id) {
    // A null result makes ButtonIcon fall back to the bitmap resource of the same id.
    switch (id) {
        case CM_FILENEW: return "document-new";
        case CM_FILEOPEN: return "document-open";
        case CM_FILESAVE: return "document-save";
        case CM_FILEPRINT: return "document-print";
        case CM_FILEPRINTPREVIEW: return "document-print-preview";
        case CM_EDITUNDO: return "edit-undo";
        case CM_EDITCUT: return "edit-cut";
        case CM_EDITCOPY: return "edit-copy";
        case CM_EDITPASTE: return "edit-paste";
        case CM_EDITFIND: return "edit-find";
        default: return nullptr;
    }
}

// The menu comes first, then its submenus depth first, so the actions of nested popups are wired
// and searched too.
void CollectPopups(QMenu* menu, std::vector<QMenu*>& out) {
    out.push_back(menu);
    for (QAction* action : menu->actions())
        if (action->menu()) CollectPopups(action->menu(), out);
}

}  // namespace

TDecoratedMDIFrame::TDecoratedMDIFrame(TApplication& app, const QString& caption, unsigned menu_id,
                                       TMDIClient* client)
    : app_(app),
      client_(client),
      menu_id_(menu_id),
      enabler_timer_(new QTimer(this)),
      idle_enabler_(new QTimer(this)) {
    setWindowTitle(caption);
    setCentralWidget(client_);
    BuildMenuBar();
    connect(client_, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow*) { ActiveChildChanged(); });
    // Drops are accepted on the frame, the client and the client's viewport, because the viewport
    // is the widget under the cursor over the MDI area.
    auto on_drop = [this](const platform::ui::FileDrop& drop) { app_.EvDropFiles(drop); };
    platform::ui::accept_file_drops(this, on_drop);
    platform::ui::accept_file_drops(client_, on_drop);
    platform::ui::accept_file_drops(client_->viewport(), on_drop);
    // The 500 ms timer only starts once InsertControlBar adds buttons.
    enabler_timer_->setInterval(500);
    connect(enabler_timer_, &QTimer::timeout, this, &TDecoratedMDIFrame::UpdateControlBar);
    idle_enabler_->setSingleShot(true);
    // A zero-interval single-shot timer fires on the next pass of the event loop. Several starts
    // within one pass restart it, so they give one update.
    idle_enabler_->setInterval(0);
    connect(idle_enabler_, &QTimer::timeout, this, &TDecoratedMDIFrame::UpdateControlBar);
    // The filter only watches for the viewport's first paint (see eventFilter).
    if (client_) client_->viewport()->installEventFilter(this);
}

TDecoratedMDIFrame::~TDecoratedMDIFrame() {
    // The client reports its children going while the frame is half gone.
    if (client_) disconnect(client_, nullptr, this, nullptr);
    enabler_timer_->stop();
    idle_enabler_->stop();
}

TView* TDecoratedMDIFrame::GetActiveView() const {
    TMDIChild* child = client_ ? client_->GetActiveChild() : nullptr;
    return child ? child->GetView() : nullptr;
}

// ---- Commands

TCommandRoute TDecoratedMDIFrame::CommandRoute() const {
    TCommandRoute route;
    if (TView* view = GetActiveView()) {
        route.Add(view);
        route.Add(&view->GetDocument());
    }
    route.Add(client_);
    route.Add(app_.GetDocManager());
    route.Add(&app_);
    return route;
}

bool TDecoratedMDIFrame::RouteCommand(unsigned id) {
    const bool handled = CommandRoute().Dispatch(id);
    // The command may have changed what is enabled, so the toolbar is refreshed right after it.
    UpdateControlBar();
    return handled;
}

bool TDecoratedMDIFrame::IsCommandEnabled(unsigned id) { return CommandRoute().IsEnabled(id); }

void TDecoratedMDIFrame::AddCommandAction(QAction* action) {
    // Actions without a command id, such as popup entries and separators, get no hint and trigger
    // nothing here.
    const unsigned id = CommandIdOf(action);
    if (!id) return;
    const QString hint = HintText(id);
    if (!hint.isEmpty()) action->setStatusTip(hint);
    connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
}

// The hint is the string resource up to its first newline: "Opens a file\nOpen" gives "Opens a
// file". A missing string gives an empty hint.
QString TDecoratedMDIFrame::HintText(unsigned id) const {
    const char* text = app_.GetResources().string(id);
    if (!text) return {};
    const QString hint = QString::fromUtf8(text);
    const qsizetype newline = hint.indexOf(QLatin1Char('\n'));
    return newline < 0 ? hint : hint.left(newline);
}

// ---- Menus

void TDecoratedMDIFrame::BuildMenuBar() {
    // With menu id 0 or no such resource, the bar stays empty and no popup is wired.
    const platform::MenuResource* menu = menu_id_ ? app_.GetResources().menu(menu_id_) : nullptr;
    if (!menu) return;
    frame_popups_ = BuildMenuPopups(*menu, this);
    for (QMenu* top : frame_popups_) {
        std::vector<QMenu*> all;
        CollectPopups(top, all);
        for (QMenu* popup : all) {
            for (QAction* action : popup->actions()) AddCommandAction(action);
            // Each popup refreshes its own items' enabled and checked states just before it opens.
            // The Window popup also rebuilds its list of children.
            connect(popup, &QMenu::aboutToShow, this, [this, popup] {
                if (popup == GetWindowMenu()) RebuildWindowList();
                UpdateMenuEnablers(popup);
            });
            // The hint of the last highlighted item would otherwise stay in the status bar after
            // the menu closes.
            connect(popup, &QMenu::aboutToHide, this, [this] {
                if (status_) status_->SetHintText({});
            });
        }
    }
    MergeChildMenu();
}

// A view's popups are built once per menu id and cached in view_popups_, parented to the frame, so
// they are reused on later activations. A missing resource caches an empty list. The bar is then
// cleared and refilled from the merge; the frame still owns the popups taken off it.
void TDecoratedMDIFrame::MergeChildMenu() {
    std::vector<QMenu*> replacements;
    if (TView* view = GetActiveView(); view && view->GetMenuId()) {
        const unsigned id = view->GetMenuId();
        auto it = view_popups_.find(id);
        if (it == view_popups_.end()) {
            std::vector<QMenu*> popups;
            if (const platform::MenuResource* menu = app_.GetResources().menu(id)) {
                popups = BuildMenuPopups(*menu, this);
                for (QMenu* top : popups) {
                    std::vector<QMenu*> all;
                    CollectPopups(top, all);
                    for (QMenu* popup : all) {
                        for (QAction* action : popup->actions()) AddCommandAction(action);
                        connect(popup, &QMenu::aboutToShow, this,
                                [this, popup] { UpdateMenuEnablers(popup); });
                        connect(popup, &QMenu::aboutToHide, this, [this] {
                            if (status_) status_->SetHintText({});
                        });
                    }
                }
            }
            it = view_popups_.emplace(id, std::move(popups)).first;
        }
        replacements = it->second;
    }
    QMenuBar* bar = menuBar();
    bar->clear();
    for (QMenu* popup : MergedPopups(frame_popups_, replacements)) bar->addMenu(popup);
}

// Titles compare through PopupKey, so "&Edit" and "EDIT" are the same. Example: frame File, Edit,
// Window, Help with view Edit2 and Format. The first loop gives File, Edit2, Window, Help, and
// next is 2 (Window). Edit2 is found at 1, so next stays 2, and Format is inserted there: File,
// Edit2, Format, Window, Help.
std::vector<QMenu*> TDecoratedMDIFrame::MergedPopups(const std::vector<QMenu*>& frame_popups,
                                                     const std::vector<QMenu*>& view_popups) {
    auto same_title = [](const QMenu* a, const QMenu* b) {
        return PopupKey(a->title()) == PopupKey(b->title());
    };
    std::vector<QMenu*> merged;
    if (frame_popups.empty()) return merged;  // a frame without a menu shows none
    for (QMenu* popup : frame_popups) {
        QMenu* shown = popup;
        for (QMenu* candidate : view_popups)
            if (same_title(candidate, popup)) shown = candidate;
        merged.push_back(shown);
    }
    // A view popup the frame lacks follows the view popup before it; a first
    // one goes before the frame's Window popup (or last without one), so the
    // Window and Help popups keep their places at the end.
    auto window = std::find_if(merged.begin(), merged.end(), [](const QMenu* popup) {
        return PopupKey(popup->title()) == QLatin1String("window");
    });
    // Without a Window popup, find_if gives end, so next is the size and unmatched view popups are
    // appended.
    std::ptrdiff_t next = window - merged.begin();
    for (QMenu* popup : view_popups) {
        const auto placed = std::find(merged.begin(), merged.end(), popup);
        if (placed != merged.end()) {
            next = placed - merged.begin() + 1;
            continue;
        }
        merged.insert(merged.begin() + next, popup);
        ++next;
    }
    return merged;
}

// These are the popups currently on the bar, that is, after the merge.
std::vector<QMenu*> TDecoratedMDIFrame::MenuBarPopups() const {
    std::vector<QMenu*> popups;
    // Checked first because QMainWindow::menuBar would create a menu bar when there is none.
    if (!menuWidget()) return popups;
    for (QAction* action : menuBar()->actions())
        if (action->menu()) popups.push_back(action->menu());
    return popups;
}

// Only the frame's own top-level popups are searched, so a view popup never counts as the Window
// menu.
QMenu* TDecoratedMDIFrame::GetWindowMenu() const {
    // Found by its commands, not by its title, which a language module
    // translates ("&Fenster").
    for (QMenu* popup : frame_popups_)
        for (const QAction* action : popup->actions())
            if (CommandIdOf(action) == CM_CASCADECHILDREN || CommandIdOf(action) == CM_TILECHILDREN)
                return popup;
    return nullptr;
}

// Searches what the bar shows, nested popups included, and returns the first action with that id.
QAction* TDecoratedMDIFrame::FindMenuAction(unsigned id) const {
    for (QMenu* top : MenuBarPopups()) {
        std::vector<QMenu*> all;
        CollectPopups(top, all);
        for (QMenu* popup : all)
            for (QAction* action : popup->actions())
                if (CommandIdOf(action) == id) return action;
    }
    return nullptr;
}

// One route is built for the whole menu. Only the menu's direct actions are updated; submenus
// update on their own aboutToShow.
void TDecoratedMDIFrame::UpdateMenuEnablers(QMenu* menu) {
    const TCommandRoute route = CommandRoute();
    for (QAction* action : menu->actions()) {
        const unsigned id = CommandIdOf(action);
        if (!id) continue;
        TCommandEnabler ce(id);
        action->setEnabled(route.Enable(ce));
        // An enabler that asks for a check mark makes the action checkable for good; later it is
        // only unchecked.
        if (ce.IsChecked()) {
            action->setCheckable(true);
            action->setChecked(true);
        } else if (action->isCheckable()) {
            action->setChecked(false);
        }
    }
}

void TDecoratedMDIFrame::RebuildWindowList() {
    QMenu* menu = GetWindowMenu();
    // The previous list, separator included, is removed and deleted before a new one is added, so
    // opening the menu repeatedly does not pile up entries.
    for (QAction* action : window_list_actions_) {
        if (menu) menu->removeAction(action);
        delete action;
    }
    window_list_actions_.clear();
    if (!menu || !client_) return;
    const QList<TMDIChild*> children = client_->GetChildren();
    if (children.isEmpty()) return;
    window_list_actions_.push_back(menu->addSeparator());
    TMDIChild* active = client_->GetActiveChild();
    int number = 0;
    for (TMDIChild* child : children) {
        ++number;
        auto* action =
            new QAction(QStringLiteral("&%1 %2").arg(number).arg(child->windowTitle()), menu);
        action->setCheckable(true);
        action->setChecked(child == active);
        // The QPointer keeps a child closed while the menu is open from being activated.
        QPointer<TMDIChild> target(child);
        connect(action, &QAction::triggered, this, [this, target] {
            if (target) client_->setActiveSubWindow(target);
        });
        menu->addAction(action);
        window_list_actions_.push_back(action);
    }
}

// The menu merge must come before the window list, because RebuildWindowList looks up the Window
// popup among the frame's popups while the bar changes.
void TDecoratedMDIFrame::ActiveChildChanged() {
    MergeChildMenu();
    RebuildWindowList();
    ScheduleControlBarUpdate();
    // The newly active child's view may take the display's colours, but
    // only while the frame is the active window; an inactive frame asks
    // when it is activated.
    if (client_ && client_->GetActiveChild() && isActiveWindow()) EvQueryNewPalette();
}

// ---- Decorations

void TDecoratedMDIFrame::SetAccelerators(unsigned id) {
    const platform::AcceleratorTable* table = app_.GetResources().accelerators(id);
    if (!table) return;
    for (const TAccelerator& accel : AcceleratorsOf(*table)) {
        auto* action = new QAction(this);
        action->setShortcut(accel.keys);
        // Application-wide, so the keys work whichever window of the application has focus.
        action->setShortcutContext(Qt::ApplicationShortcut);
        const unsigned command = accel.command;
        connect(action, &QAction::triggered, this, [this, command] {
            // Unlike a menu item, a shortcut has no disabled state of its own, so enablement is
            // asked before routing.
            if (IsCommandEnabled(command)) RouteCommand(command);
        });
        addAction(action);
    }
}

void TDecoratedMDIFrame::SetIconResource(unsigned id) {
    const QPixmap pixmap =
        platform::ui::resource_pixmap(app_.GetResources().image(platform::ImageKind::Icon, id));
    // An icon that fails to load leaves the current window icon in place.
    if (!pixmap.isNull()) setWindowIcon(QIcon(pixmap));
}

QIcon TDecoratedMDIFrame::ButtonIcon(unsigned id) const {
    // The desktop theme's icon is preferred, then the bitmap resource with the command's id, else
    // an empty icon.
    if (const char* name = ThemeIconName(id); name && QIcon::hasThemeIcon(QLatin1String(name)))
        return QIcon::fromTheme(QLatin1String(name));
    const QPixmap pixmap =
        platform::ui::resource_pixmap(app_.GetResources().image(platform::ImageKind::Bitmap, id));
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QToolBar* TDecoratedMDIFrame::InsertControlBar(const std::vector<unsigned>& buttons) {
    // The bar is created once; later calls append buttons to it.
    if (!control_bar_) {
        control_bar_ = new QToolBar(this);
        control_bar_->setObjectName(QString::number(IDW_TOOLBAR));
        control_bar_->setMovable(false);
        addToolBar(Qt::TopToolBarArea, control_bar_);
    }
    for (unsigned id : buttons) {
        if (id == 0) {
            control_bar_->addSeparator();
            continue;
        }
        const QIcon icon = ButtonIcon(id);
        auto* action =
            new QAction(icon, icon.isNull() ? QString::number(id) : QString(), control_bar_);
        action->setData(id);
        const QString hint = HintText(id);
        action->setToolTip(hint);
        // Starts disabled until the first UpdateControlBar asks the route.
        action->setEnabled(false);
        AddCommandAction(action);
        control_bar_->addAction(action);
        toolbar_actions_.emplace_back(id, action);
    }
    enabler_timer_->start();
    return control_bar_;
}

TStatusBar* TDecoratedMDIFrame::InsertStatusBar() {
    // Repeated calls return the same status bar.
    if (!status_) {
        status_ = new TStatusBar(this);
        setStatusBar(status_);
    }
    return status_;
}

void TDecoratedMDIFrame::SetFrameColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
}

void TDecoratedMDIFrame::SetClientColor(const QColor& color) {
    if (client_) client_->SetBackgroundColor(color);
}

void TDecoratedMDIFrame::ScheduleControlBarUpdate() {
    // Before the client's viewport has painted once, the update is only flagged; eventFilter
    // starts it at that first paint.
    if (client_painted_ || !client_)
        idle_enabler_->start();
    else
        update_waits_for_paint_ = true;
}

bool TDecoratedMDIFrame::eventFilter(QObject* watched, QEvent* event) {
    // Only the first paint of the viewport matters: the filter then removes itself and passes the
    // event on unhandled.
    if (event->type() == QEvent::Paint && client_ && watched == client_->viewport() &&
        !client_painted_) {
        client_painted_ = true;
        client_->viewport()->removeEventFilter(this);
        if (update_waits_for_paint_) idle_enabler_->start();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TDecoratedMDIFrame::UpdateControlBar() {
    if (toolbar_actions_.empty()) return;
    // The route is built once for all buttons in this pass.
    const TCommandRoute route = CommandRoute();
    for (const auto& [id, action] : toolbar_actions_) action->setEnabled(route.IsEnabled(id));
}

// ---- Palette notifications

std::vector<TWindowView*> TDecoratedMDIFrame::WindowViews() const {
    // Only views derived from TWindowView get palette notifications; children with other views are
    // skipped.
    std::vector<TWindowView*> views;
    if (!client_) return views;
    for (TMDIChild* child : client_->GetChildren())
        if (auto* view = dynamic_cast<TWindowView*>(child->GetView())) views.push_back(view);
    return views;
}

bool TDecoratedMDIFrame::EvQueryNewPalette() {
    // Every view is asked; each decides whether it is the one to realise
    // (the view in the active child). A realisation that changed the
    // display's colours is announced to all views, as the display would.
    bool changed = false;
    // The view is asked before `|| changed` is read, so every view is asked even after one has
    // reported a change.
    for (TWindowView* view : WindowViews()) changed = view->EvQueryNewPalette() || changed;
    if (changed) EvPaletteChanged();
    return changed;
}

void TDecoratedMDIFrame::EvPaletteIsChanging() {
    for (TWindowView* view : WindowViews()) view->EvPaletteIsChanging();
}

void TDecoratedMDIFrame::EvPaletteChanged() {
    for (TWindowView* view : WindowViews()) view->EvPaletteChanged();
}

void TDecoratedMDIFrame::showEvent(QShowEvent* event) {
    // Showing the frame schedules a toolbar update, which may still wait for the client's first
    // paint.
    QMainWindow::showEvent(event);
    ScheduleControlBarUpdate();
}

bool TDecoratedMDIFrame::event(QEvent* event) {
    // Hints of menu items and toolbar buttons go into the hint area, which
    // keeps the indicators in view.
    if (event->type() == QEvent::StatusTip && status_) {
        // The tip is consumed only when there is a status bar; otherwise QMainWindow handles it.
        status_->SetHintText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    // The display's colour events as palette notifications, passed to the
    // views before the frame's own handling:
    // - the frame becoming the active window is the moment a window may
    //   claim the display's colours: query-new-palette (a child activated
    //   inside the active frame asks too, see ActiveChildChanged);
    // - a change of the application's colours (also raised when the
    //   desktop's colour scheme changes) is what the other windows must
    //   follow: palette-is-changing, then palette-changed. The frame's own
    //   PaletteChange is not used: it follows every application change a
    //   second time, and comes as well when the frame's colour is set.
    switch (event->type()) {
        case QEvent::WindowActivate: EvQueryNewPalette(); break;
        case QEvent::ApplicationPaletteChange:
            EvPaletteIsChanging();
            EvPaletteChanged();
            break;
        default: break;
    }
    return QMainWindow::event(event);
}
