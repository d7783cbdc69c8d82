#pragma once
// The main window: a QMainWindow with a TMDIClient in the middle, a menu bar
// built from a menu resource, accelerators, a control bar (toolbar) and a
// status bar. It routes commands: active child's view, its document, the
// MDI client, the application; enablers follow the same route.
#include <QColor>
#include <QMainWindow>
#include <map>
#include <vector>

#include "platform/framework/api.h"
#include "platform/framework/command_route.h"
#include "platform/resource_table.h"
#include "platform/ui/file_drop.h"

class QAction;
class QMenu;
class QTimer;
class QToolBar;
class TApplication;
class TMDIChild;
class TMDIClient;
class TStatusBar;
class TView;
class TWindowView;

class FRAMEWORK_API TDecoratedMDIFrame : public QMainWindow {
    Q_OBJECT
public:
    // The frame takes `client` as its central widget. Menu 0 means no menu.
    TDecoratedMDIFrame(TApplication& app, const QString& caption, unsigned menu_id,
                       TMDIClient* client);
    ~TDecoratedMDIFrame() override;

    TApplication& GetApplication() const { return app_; }
    TMDIClient* GetClientWindow() const { return client_; }
    TView* GetActiveView() const;

    // ---- Decorations, usually called while the application builds the frame
    // Attaches accelerator table `id` (application-wide shortcuts).
    void SetAccelerators(unsigned id);
    // Sets the frame's icon from icon resource `id`.
    void SetIconResource(unsigned id);
    // Control bar: command ids left to right, 0 for a separator. A button
    // shows the desktop theme's icon for its command where one fits, else
    // the bitmap resource numbered like the command.
    QToolBar* InsertControlBar(const std::vector<unsigned>& buttons);
    TStatusBar* InsertStatusBar();
    TStatusBar* GetStatusBar() const { return status_; }
    QToolBar* GetControlBar() const { return control_bar_; }
    void SetFrameColor(const QColor& color);
    void SetClientColor(const QColor& color);

    // Called once after the child windows exist, before the frame is shown.
    // Default: nothing. The viewer opens the command-line files here.
    virtual void SetupWindow() {}

    // ---- Palette notifications
    // Each is passed to every view that has a window (the views of all
    // children, in creation order); the frame itself does nothing more. The
    // frame raises them from the display's events, see event().
    // Query-new-palette: true when some view's realising changed the
    // display's colours, which is then announced as palette-changed.
    virtual bool EvQueryNewPalette();
    virtual void EvPaletteIsChanging();
    virtual void EvPaletteChanged();

    // ---- Commands
    // The route: the active child's view, its document, the MDI client, the
    // document manager (File commands), the application.
    // Sends a command along the route; true when someone handled it.
    bool RouteCommand(unsigned id);
    // Whether command `id` is enabled along the route.
    bool IsCommandEnabled(unsigned id);
    // The route for the present active child.
    TCommandRoute CommandRoute() const;
    // Re-evaluates every toolbar button's enabler (also runs on a timer and
    // when the active child changes).
    void UpdateControlBar();
    // Re-evaluates them when the events now waiting are done, as idle-time
    // command enabling does, and never before the frame's first paint: an
    // enabler may be slow (the print commands ask the printing system for
    // the printer) and must not hold up the first sight of the window.
    void ScheduleControlBarUpdate();
    // The action of the menu bar for `id`, if any (the active view's menu
    // counts while it is merged).
    QAction* FindMenuAction(unsigned id) const;

    // The popups now in the menu bar (merged ones included), in order.
    std::vector<QMenu*> MenuBarPopups() const;
    // The menu bar while a view with its own popups is active: each frame
    // popup in its place, replaced by the view's popup of the same title
    // (PopupKey) where there is one. A view popup the frame lacks is added
    // after the view popup before it, or before the frame's Window popup
    // when it is the view's first; it goes when the view is left. A frame
    // without popups shows none.
    static std::vector<QMenu*> MergedPopups(const std::vector<QMenu*>& frame_popups,
                                            const std::vector<QMenu*>& view_popups);
    // The Window popup: the frame popup holding Cascade or Tile.
    QMenu* GetWindowMenu() const;
    // Appends the open children to the Window popup: numbered, the active
    // one checked, choosing one activates it. Runs when the active child
    // changes and before the popup shows.
    void RebuildWindowList();

    // Hint for a command: its string resource (text before a newline).
    QString HintText(unsigned id) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenuBar();
    void MergeChildMenu();
    void AddCommandAction(QAction* action);
    void ActiveChildChanged();
    std::vector<TWindowView*> WindowViews() const;
    void UpdateMenuEnablers(QMenu* menu);
    QIcon ButtonIcon(unsigned id) const;

    TApplication& app_;
    TMDIClient* client_;
    unsigned menu_id_;
    std::vector<QMenu*> frame_popups_;
    std::map<unsigned, std::vector<QMenu*>> view_popups_;  // by view menu id
    std::vector<QAction*> window_list_actions_;
    std::vector<std::pair<unsigned, QAction*>> toolbar_actions_;
    QToolBar* control_bar_ = nullptr;
    TStatusBar* status_ = nullptr;
    QTimer* enabler_timer_;
    QTimer* idle_enabler_;
    bool client_painted_ = false;
    bool update_waits_for_paint_ = false;
    bool setup_done_ = false;
};
