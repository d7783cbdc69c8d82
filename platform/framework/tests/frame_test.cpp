// The decorated MDI frame: routing through the active child, menu merging,
// the Window menu, the control bar, accelerators, drops, closing children.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include "platform/framework/accelerators.h"
#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/menu_builder.h"
#include "platform/framework/status_bar.h"
#include "test_support.h"

namespace {

// Every test gets a shown frame built from menu 100 with a client, a control bar, a status bar and
// accelerators from table 100, so painting, activation and menu merging happen as they do in the
// program.
class FrameTest : public ::testing::Test {
protected:
    FrameTest() : resources(TestResourceTable()), app("Test", resources) {
        FakeDoc::log = &log;
        FakeDoc::next_open_ok = true;
        FakeView::next_initialize_ok = true;
        // Views get windows here, so each view gets an MDI child.
        FakeView::next_with_window = true;
        FakeView::next_menu = 0;
        FakeView::next_width = FakeView::next_height = 0;
        app.SetDocManager(std::make_unique<TDocManager>(TDocManager::Templates::None));
        app.GetDocManager()->AttachTemplate(tpl);
        frame = new TDecoratedMDIFrame(app, "Test", 100, new TMDIClient);
        app.SetMainWindow(frame);
        // The 0 becomes a separator, leaving three buttons.
        frame->InsertControlBar({CM_FILENEW, CM_FILEOPEN, 0, CM_EDITCOPY});
        frame->InsertStatusBar();
        frame->SetAccelerators(100);
        frame->resize(640, 480);
        // Shown so that the client paints and children can become active.
        frame->show();
    }
    ~FrameTest() override {
        // Documents and views go while log is still hooked up, so their deletions are logged.
        app.SetDocManager(nullptr);
        FakeDoc::log = nullptr;
    }

    // The view made for this document takes the given menu; processing events lets the child's
    // activation and the menu merge settle before the test looks.
    FakeDoc* Open(const char* path, unsigned menu = 0) {
        FakeView::next_menu = menu;
        auto* doc = static_cast<FakeDoc*>(tpl.CreateDoc(path));
        QApplication::processEvents();
        return doc;
    }
    TMDIClient& Client() { return *frame->GetClientWindow(); }

    // Titles are compared through PopupKey, so "&Edit" and "E&DIT" match; the texts of every
    // matching popup are gathered, separators left out.
    QStringList PopupTexts(const char* title) {
        QStringList texts;
        for (QMenu* popup : frame->MenuBarPopups())
            if (PopupKey(popup->title()) == PopupKey(title))
                for (QAction* action : popup->actions())
                    if (!action->isSeparator()) texts << action->text();
        return texts;
    }

    std::vector<std::string> log;
    MessageBoxRecorder boxes;
    platform::Resources resources;
    TApplication app;
    FakeTemplate tpl{"Fake", "*.FAK", "", "FAK", dtReadOnly | dtAutoDelete};
    TDecoratedMDIFrame* frame;
};

// A view with a window gets a child titled by its document, and that view becomes the frame's
// active view.
TEST_F(FrameTest, ANewViewGetsAnActiveChildTitledWithItsDocument) {
    FakeDoc* doc = Open("/data/ONE.FAK");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(Client().GetChildren().size(), 1);
    TMDIChild* child = Client().GetChildren().front();
    EXPECT_EQ(child->windowTitle(), "ONE.FAK");
    EXPECT_EQ(frame->GetActiveView(), doc->GetViews().front());

    // A second view of the same document numbers both titles.
    ASSERT_NE(tpl.CreateView(*doc), nullptr);
    QApplication::processEvents();
    ASSERT_EQ(Client().GetChildren().size(), 2);
    // With two views each title carries its view index, and renaming the document retitles the
    // children.
    EXPECT_EQ(Client().GetChildren()[0]->windowTitle(), "ONE.FAK:1");
    EXPECT_EQ(Client().GetChildren()[1]->windowTitle(), "ONE.FAK:2");
    doc->SetTitle("Renamed");
    EXPECT_EQ(Client().GetChildren()[1]->windowTitle(), "Renamed:2");
}

// No window, no child.
TEST_F(FrameTest, AViewWithoutAWindowGetsNoChild) {
    FakeView::next_with_window = false;
    ASSERT_NE(Open("/data/EXTERNAL.FAK"), nullptr);
    EXPECT_TRUE(Client().GetChildren().isEmpty());
}

TEST_F(FrameTest, CommandsReachTheActiveViewThenItsDocumentThenTheRest) {
    FakeDoc* doc = Open("/data/ONE.FAK");
    auto* view = static_cast<FakeView*>(doc->GetViews().front());
    // Both handle 500, so the view, which comes first, carries it out and the document is never
    // reached.
    view->handles = 500;
    doc->handles = 500;
    log.clear();
    EXPECT_TRUE(frame->RouteCommand(500));
    EXPECT_EQ(log, std::vector<std::string>{"view:500"});

    // With the view declining, the document carries the command out.
    view->handles = 0;
    log.clear();
    EXPECT_TRUE(frame->RouteCommand(500));
    EXPECT_EQ(log, std::vector<std::string>{"doc:500"});

    // Nobody handles 501: not carried out, and disabled.
    EXPECT_FALSE(frame->RouteCommand(501));
    EXPECT_FALSE(frame->IsCommandEnabled(501));
    // The client answers for the Window commands while children exist.
    EXPECT_TRUE(frame->IsCommandEnabled(CM_TILECHILDREN));
    // The manager answers for the File commands; Save As stays disabled.
    EXPECT_TRUE(frame->IsCommandEnabled(CM_FILECLOSE));
    // Save is enabled only once the document is dirty.
    EXPECT_FALSE(frame->IsCommandEnabled(CM_FILESAVE));
    doc->dirty = true;
    EXPECT_TRUE(frame->IsCommandEnabled(CM_FILESAVE));
    EXPECT_FALSE(frame->IsCommandEnabled(CM_FILESAVEAS));
}

// With no child, document, edit and window commands have nobody to answer for them and are
// disabled; New, Open and Exit stay enabled.
TEST_F(FrameTest, WithoutChildrenOnlyFrameWideCommandsAreEnabled) {
    EXPECT_FALSE(frame->IsCommandEnabled(CM_FILECLOSE));
    EXPECT_FALSE(frame->IsCommandEnabled(CM_CASCADECHILDREN));
    EXPECT_FALSE(frame->IsCommandEnabled(CM_EDITCOPY));
    EXPECT_TRUE(frame->IsCommandEnabled(CM_FILEOPEN));
    EXPECT_TRUE(frame->IsCommandEnabled(CM_FILENEW));   // templates exist...
    EXPECT_FALSE(app.GetDocManager()->CanCreateNew());  // ...all read-only
    EXPECT_EQ(app.GetDocManager()->FileNew(), nullptr);
    EXPECT_TRUE(frame->IsCommandEnabled(CM_EXIT));
}

// The route closes the active document, here the one opened last, and leaves the other child in
// place.
TEST_F(FrameTest, FileCloseThroughTheRouteClosesTheActiveDocument) {
    Open("/data/ONE.FAK");
    FakeDoc* two = Open("/data/TWO.FAK");
    ASSERT_EQ(frame->GetActiveView(), two->GetViews().front());
    log.clear();
    EXPECT_TRUE(frame->RouteCommand(CM_FILECLOSE));
    QApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"canclose:TWO.FAK", "close:TWO.FAK", "view-delete",
                                             "delete:TWO.FAK"}));
    ASSERT_EQ(Client().GetChildren().size(), 1);
    EXPECT_EQ(Client().GetChildren().front()->windowTitle(), "ONE.FAK");
}

// Closing the child deletes its view; with dtAutoDelete the document is closed and deleted along
// with it.
TEST_F(FrameTest, ClosingAChildDeletesItsViewAndTheAutoDeleteDocument) {
    Open("/data/ONE.FAK");
    log.clear();
    Client().GetChildren().front()->close();
    QApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"view-delete", "close:ONE.FAK", "delete:ONE.FAK"}));
    EXPECT_TRUE(app.GetDocManager()->GetDocuments().empty());
    EXPECT_TRUE(Client().GetChildren().isEmpty());
}

// Popups of the active view stand in for the frame's popups of the same title, in the same places,
// and the frame's return when no such view is active.
TEST_F(FrameTest, TheActiveViewsPopupsReplaceTheFramesWhileItIsActive) {
    const QStringList frame_edit = PopupTexts("Edit");
    const QStringList frame_search = PopupTexts("Search");
    ASSERT_FALSE(frame_edit.isEmpty());
    // The frame's Edit items carry their key text after a tab.
    EXPECT_TRUE(frame_edit.contains("&Copy\tCtrl+Ins"));

    // The list view's menu has an Edit popup but no Search popup; its Edit takes the place of the
    // frame's.
    Open("/data/LIST.FAK", 32582);
    EXPECT_EQ(PopupTexts("Edit"),
              (QStringList{"&Undo\tCtrl+Z", "&Delete\tDel", "&Add Files\tIns"}));
    EXPECT_EQ(PopupTexts("Search"), frame_search);  // the list brings no Search popup
    EXPECT_EQ(frame->MenuBarPopups().size(), 5u);   // same places, same count

    FakeDoc* text = Open("/data/TEXT.FAK", 32581);
    // The text view's menu, now the active one, replaces both Edit and Search.
    EXPECT_EQ(PopupTexts("Edit"), QStringList{"C&opy\tCtrl+C"});
    EXPECT_EQ(PopupTexts("Search"), (QStringList{"&Find...", "&Replace..."}));

    // A child of another kind (no menu) brings the frame's popups back.
    Open("/data/PLAIN.FAK", 0);
    EXPECT_EQ(PopupTexts("Edit"), frame_edit);

    // Activating the text child again merges its popups again; closing it
    // and the list child leaves the frame's popups.
    for (TMDIChild* child : Client().GetChildren())
        if (child->GetView() == text->GetViews().front()) Client().setActiveSubWindow(child);
    // Activating a child by hand; processing events lets the menu bar follow.
    QApplication::processEvents();
    EXPECT_EQ(PopupTexts("Search"), (QStringList{"&Find...", "&Replace..."}));
    // With no children left, the frame's own popups come back.
    Client().CloseChildren();
    QApplication::processEvents();
    EXPECT_EQ(PopupTexts("Edit"), frame_edit);
    EXPECT_EQ(PopupTexts("Search"), frame_search);
}

// A popup whose title the frame lacks, such as View, is put in before Window while its view is
// active.
TEST_F(FrameTest, AViewPopupTheFrameLacksIsAddedWhileTheViewIsActive) {
    auto titles = [this] {
        QStringList list;
        for (QMenu* popup : frame->MenuBarPopups()) list << popup->title();
        return list;
    };
    const QStringList frame_titles = titles();
    ASSERT_EQ(frame_titles, (QStringList{"&File", "&Edit", "&Search", "&Window", "&Help"}));

    FakeDoc* text = Open("/data/TEXT.FAK", 32581);
    EXPECT_EQ(titles(), (QStringList{"&File", "&Edit", "&Search", "&View", "&Window", "&Help"}));
    EXPECT_EQ(PopupTexts("View"), (QStringList{"&First", "&Second"}));
    // Its items route like the others.
    static_cast<FakeView*>(text->GetViews().front())->handles = kViewFirstCommand + 1;
    // The View popup's second item carries kViewFirstCommand + 1.
    QAction* second = frame->FindMenuAction(kViewFirstCommand + 1);
    ASSERT_NE(second, nullptr);
    log.clear();
    // Triggering the item routes its command to the active view.
    second->trigger();
    EXPECT_EQ(log, std::vector<std::string>{"view:" + std::to_string(kViewFirstCommand + 1)});

    // Another child without the popup takes it away; coming back brings it.
    Open("/data/LIST.FAK", 32582);
    EXPECT_EQ(titles(), frame_titles);
    // The view's commands leave the menu bar with its popup.
    EXPECT_EQ(frame->FindMenuAction(kViewFirstCommand), nullptr);
    for (TMDIChild* child : Client().GetChildren())
        if (child->GetView() == text->GetViews().front()) Client().setActiveSubWindow(child);
    QApplication::processEvents();
    // Coming back adds View once, not a second time.
    EXPECT_EQ(titles().count("&View"), 1);
    Client().CloseChildren();
    QApplication::processEvents();
    EXPECT_EQ(titles(), frame_titles);
}

// Where the popups of a view go in the menu bar. In `expected`, a '*' marks
// a popup that is the view's.
struct Merge {
    // A name for the case, the frame's and the view's popup titles, and the merged titles
    // expected.
    const char* what;
    QStringList frame;
    QStringList view;
    QStringList expected;
};

class MergedPopups : public ::testing::TestWithParam<Merge> {};

TEST_P(MergedPopups, KeepTheFramesOrder) {
    const Merge& c = GetParam();
    QWidget owner;
    // The popups are children of owner, so they are deleted with it at the end of the test.
    auto make = [&owner](const QStringList& titles) {
        std::vector<QMenu*> popups;
        for (const QString& title : titles) popups.push_back(new QMenu(title, &owner));
        return popups;
    };
    const std::vector<QMenu*> frame = make(c.frame);
    const std::vector<QMenu*> view = make(c.view);
    QStringList got;
    // A popup counts as the view's when it is one of the view's own objects, whatever its title.
    for (QMenu* popup : TDecoratedMDIFrame::MergedPopups(frame, view)) {
        const bool own = std::find(view.begin(), view.end(), popup) != view.end();
        got << popup->title() + (own ? "*" : "");
    }
    EXPECT_EQ(got, c.expected);
}

// Per these cases, a view popup whose key matches a frame popup takes that popup's place; one
// without a match follows the view popup before it, goes before Window when it comes first, or
// goes last when the frame has no Window popup; a frame with no popups shows none.
INSTANTIATE_TEST_SUITE_P(
    Frames, MergedPopups,
    ::testing::Values(
        Merge{"NoViewPopups", {"&File", "&Edit", "&Window"}, {}, {"&File", "&Edit", "&Window"}},
        Merge{"SameTitlesReplaceInPlace",
              {"&File", "&Edit", "&Search", "&Window"},
              {"&Search", "&Edit"},
              {"&File", "&Edit*", "&Search*", "&Window"}},
        Merge{"ANewPopupFollowsTheViewPopupBeforeIt",
              {"&File", "&Edit", "&Search", "&Window", "&Help"},
              {"&Edit", "&Search", "&View"},
              {"&File", "&Edit*", "&Search*", "&View*", "&Window", "&Help"}},
        Merge{"ANewFirstPopupGoesBeforeWindow",
              {"&File", "&Edit", "&Window", "&Help"},
              {"&View", "&Tools", "&Edit"},
              {"&File", "&Edit*", "&View*", "&Tools*", "&Window", "&Help"}},
        Merge{"TitlesMatchWithoutMnemonicOrCase",
              {"&File", "&Edit", "&Window"},
              {"E&DIT", "&View"},
              {"&File", "E&DIT*", "&View*", "&Window"}},
        Merge{"WithoutAWindowPopupNewOnesGoLast",
              {"&File", "&Edit"},
              {"&View"},
              {"&File", "&Edit", "&View*"}},
        Merge{"AFrameWithoutMenuShowsNone", {}, {"&Edit", "&View"}, {}}),
    [](const auto& info) { return std::string(info.param.what); });

// Items of a merged popup keep their command ids and route like the frame's own.
TEST_F(FrameTest, MergedItemsStillRouteTheirCommands) {
    FakeDoc* doc = Open("/data/LIST.FAK", 32582);
    static_cast<FakeView*>(doc->GetViews().front())->handles = CM_EDITDELETE;
    QAction* action = frame->FindMenuAction(CM_EDITDELETE);
    ASSERT_NE(action, nullptr);
    log.clear();
    action->trigger();
    EXPECT_EQ(log, std::vector<std::string>{"view:" + std::to_string(CM_EDITDELETE)});
}

// Entries are numbered in child order, the active child's entry is checked, and the list shrinks
// back when the children go.
TEST_F(FrameTest, TheWindowMenuListsTheOpenChildren) {
    QMenu* window_menu = frame->GetWindowMenu();
    ASSERT_NE(window_menu, nullptr);
    // The Window menu's own items, counted before any child exists.
    const int fixed = static_cast<int>(window_menu->actions().size());
    Open("/data/ONE.FAK");
    Open("/data/TWO.FAK");
    // The list is rebuilt explicitly before it is read.
    frame->RebuildWindowList();
    const QList<QAction*> actions = window_menu->actions();
    ASSERT_EQ(actions.size(), fixed + 3);  // separator and two entries
    EXPECT_TRUE(actions[fixed]->isSeparator());
    EXPECT_EQ(actions[fixed + 1]->text(), "&1 ONE.FAK");
    EXPECT_EQ(actions[fixed + 2]->text(), "&2 TWO.FAK");
    EXPECT_FALSE(actions[fixed + 1]->isChecked());
    EXPECT_TRUE(actions[fixed + 2]->isChecked());  // the active one

    actions[fixed + 1]->trigger();  // choosing an entry activates its child
    QApplication::processEvents();
    EXPECT_EQ(Client().GetActiveChild(), Client().GetChildren().front());

    Client().CloseChildren();
    QApplication::processEvents();
    frame->RebuildWindowList();
    // With no child, the separator goes as well.
    EXPECT_EQ(window_menu->actions().size(), fixed);
}

TEST_F(FrameTest, ControlBarButtonsStartDisabledAndFollowTheirEnablers) {
    QToolBar* bar = frame->GetControlBar();
    ASSERT_NE(bar, nullptr);
    // The status bar is named by IDW_STATUSBAR in decimal, and the control bar by its own id in
    // the same way.
    EXPECT_EQ(bar->objectName(), "32041");
    EXPECT_EQ(frame->GetStatusBar()->objectName(), "32040");
    QList<QAction*> buttons;
    for (QAction* action : bar->actions())
        if (!action->isSeparator()) buttons << action;
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(bar->actions().size(), 4);  // one separator
    // The buttons start disabled until their enablers are asked, which UpdateControlBar does at
    // once.
    frame->UpdateControlBar();
    EXPECT_TRUE(buttons[0]->isEnabled());   // New: templates exist
    EXPECT_TRUE(buttons[1]->isEnabled());   // Open
    EXPECT_FALSE(buttons[2]->isEnabled());  // Copy: nobody answers

    FakeDoc* doc = Open("/data/ONE.FAK");
    static_cast<FakeView*>(doc->GetViews().front())->handles = CM_EDITCOPY;
    frame->UpdateControlBar();
    EXPECT_TRUE(buttons[2]->isEnabled());
}

TEST_F(FrameTest, ButtonEnablersWaitForTheClientsFirstPaint) {
    // A child opened before the frame was ever painted: its enablers are not
    // asked (a slow one would hold up the first sight of the window) until
    // the client has painted, then without further ado.
    QAction* copy = nullptr;
    for (QAction* action : frame->GetControlBar()->actions())
        if (action->data().toUInt() == CM_EDITCOPY) copy = action;
    ASSERT_NE(copy, nullptr);
    // Counts the calls made to the view's enabler.
    FakeView::enable_queries = 0;
    auto* doc = static_cast<FakeDoc*>(tpl.CreateDoc("/data/ONE.FAK"));
    ASSERT_NE(doc, nullptr);
    static_cast<FakeView*>(doc->GetViews().front())->handles = CM_EDITCOPY;
    // Nothing has been asked yet, since the client has not painted.
    EXPECT_EQ(FakeView::enable_queries, 0);
    EXPECT_FALSE(copy->isEnabled());
    QElapsedTimer waited;
    waited.start();
    while (!copy->isEnabled() && waited.elapsed() < 2000) QApplication::processEvents();
    EXPECT_TRUE(copy->isEnabled());
}

// A status-tip event sent to the frame lands in the hint area; the overtype indicator is switched
// only by SetOvertype.
TEST_F(FrameTest, HintsOfMenusAndButtonsGoToTheHintArea) {
    QAction* open = frame->FindMenuAction(CM_FILEOPEN);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->statusTip(), "Open an existing document");
    QStatusTipEvent tip("Open an existing document");
    QApplication::sendEvent(frame, &tip);
    EXPECT_EQ(frame->GetStatusBar()->GetHintText(), "Open an existing document");
    EXPECT_FALSE(frame->GetStatusBar()->IsIndicatorOn(TStatusBar::CapsLock));
    frame->GetStatusBar()->SetOvertype(true);
    EXPECT_TRUE(frame->GetStatusBar()->IsIndicatorOn(TStatusBar::Overtype));
}

// Shortcuts sit on the frame's own actions, in the order of table 100.
TEST_F(FrameTest, AcceleratorsBecomeApplicationShortcuts) {
    std::vector<QKeySequence> keys;
    for (QAction* action : frame->actions())
        if (!action->shortcut().isEmpty()) keys.push_back(action->shortcut());
    EXPECT_EQ(keys, (std::vector<QKeySequence>{
                        QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                        QKeySequence(Qt::ALT | Qt::Key_Backspace), QKeySequence(Qt::Key_F3),
                        QKeySequence(Qt::CTRL | Qt::Key_O)}));
    // Menu items show their key text but are no shortcuts themselves.
    EXPECT_TRUE(frame->FindMenuAction(CM_FILEOPEN)->shortcut().isEmpty());
}

// Paths open in drop order; notes.xyz matches no template and the repeated B.FAK is already open,
// and neither gives a box.
TEST_F(FrameTest, DroppedFilesOpenInOrderAndThoseWithoutATemplateAreSkipped) {
    platform::ui::FileDrop drop;
    drop.paths = {"/data/B.FAK", "/data/notes.xyz", "/data/A.FAK", "/data/B.FAK"};
    app.EvDropFiles(drop);
    QApplication::processEvents();
    std::vector<std::string> paths;
    for (TDocument* doc : app.GetDocManager()->GetDocuments()) paths.push_back(doc->GetDocPath());
    // The second B.FAK finds the first open and matches no template.
    EXPECT_EQ(paths, (std::vector<std::string>{"/data/B.FAK", "/data/A.FAK"}));
    EXPECT_TRUE(boxes.calls.empty());
}

// The view's window gets the view's preferred size, and the child is sized around it.
TEST_F(FrameTest, AChildSizesItselfAroundItsViewsPreferredSize) {
    FakeView::next_width = 300;
    FakeView::next_height = 200;
    FakeDoc* sized = Open("/data/SIZED.FAK");
    QApplication::processEvents();
    QWidget* window = sized->GetViews().front()->GetWindow();
    EXPECT_EQ(window->width(), 300);
    EXPECT_EQ(window->height(), 200);
}

// However many children there are, each new one lies wholly inside the
// client, where the mouse reaches its title bar and borders; one larger
// than the client is cut to it.
TEST_F(FrameTest, NewChildrenLieInsideTheClient) {
    const QSize room = Client().viewport()->size();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Each child is two thirds of the client each way, so every offset placement has to stay
        // within the remaining third.
        FakeView::next_width = room.width() * 2 / 3;
        FakeView::next_height = room.height() * 2 / 3;
        ASSERT_NE(Open(("/data/CHILD" + std::to_string(i) + ".FAK").c_str()), nullptr);
        const QRect placed = Client().GetChildren().back()->geometry();
        EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(placed)) << placed.x() << "," << placed.y();
    }
    FakeView::next_width = room.width() * 2;
    FakeView::next_height = room.height() * 2;
    // Twice the client size is cut to the client and placed at its origin.
    ASSERT_NE(Open("/data/HUGE.FAK"), nullptr);
    EXPECT_EQ(Client().GetChildren().back()->geometry(), QRect(QPoint(0, 0), room));
}

// Without ACCEL_VIRTKEY the code is a control character, so 15 gives Ctrl+O; with it the code is a
// virtual key, combined with the shift and control flags. A code with no mapping, or 0, gives an
// empty sequence.
TEST(AcceleratorKeys, VirtualKeysAndControlCharacters) {
    using platform::AcceleratorEntry;
    EXPECT_EQ(AcceleratorKeys(AcceleratorEntry{0, 15, 1}), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(AcceleratorKeys(AcceleratorEntry{platform::ACCEL_VIRTKEY, 0x2D, 1}),
              QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(
        AcceleratorKeys(AcceleratorEntry{platform::ACCEL_VIRTKEY | platform::ACCEL_SHIFT, 0x2E, 1}),
        QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    EXPECT_EQ(AcceleratorKeys(
                  AcceleratorEntry{platform::ACCEL_VIRTKEY | platform::ACCEL_CONTROL, 'S', 1}),
              QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(AcceleratorKeys(AcceleratorEntry{platform::ACCEL_VIRTKEY, 0x7B, 1}),
              QKeySequence(Qt::Key_F12));
    EXPECT_TRUE(AcceleratorKeys(AcceleratorEntry{platform::ACCEL_VIRTKEY, 0xFF, 1}).isEmpty());
    EXPECT_TRUE(AcceleratorKeys(AcceleratorEntry{0, 0, 1}).isEmpty());
}

// Menu 100 yields five popups; an item's text keeps its key text after a tab, which MenuItemLabel
// and MenuItemKeyText split apart, the key text being empty when there is no tab.
TEST(MenuBuilder, ItemsCarryIdsLabelsKeyTextsAndGrayedState) {
    const platform::MenuResource* menu = platform::Resources(TestResourceTable()).menu(100);
    ASSERT_NE(menu, nullptr);
    QWidget parent;
    const std::vector<QMenu*> popups = BuildMenuPopups(*menu, &parent);
    ASSERT_EQ(popups.size(), 5u);
    EXPECT_EQ(popups[0]->title(), "&File");
    const QList<QAction*> file = popups[0]->actions();
    ASSERT_EQ(file.size(), 5);
    EXPECT_EQ(CommandIdOf(file[1]), CM_FILEOPEN);
    EXPECT_EQ(file[1]->text(), "&Open...\t^O");
    // The fourth File item is a separator.
    EXPECT_TRUE(file[3]->isSeparator());
    EXPECT_FALSE(file[4]->isEnabled());  // Save starts grayed
    EXPECT_EQ(MenuItemLabel("&Next\tF3"), "&Next");
    EXPECT_EQ(MenuItemKeyText("&Next\tF3"), "F3");
    EXPECT_EQ(MenuItemKeyText("&Next"), "");
}

}  // namespace
