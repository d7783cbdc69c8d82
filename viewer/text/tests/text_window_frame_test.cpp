// The text window inside the main window: the status bar's notice for a
// file longer than the window shows, and the View popup that the text
// window brings into the menu bar.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QWidget>
#include <memory>

#include "edit_view.h"
#include "file_document.h"
#include "member_fixture.h"
#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/menu_builder.h"
#include "platform/framework/status_bar.h"
#include "tolvane32_resources.h"

namespace {

// The window with a load limit small enough for a test.
class SmallLimitView : public tolvaneEditView {
public:
    // A 64-byte limit, so a 65-byte file is enough to be cut.
    static constexpr std::size_t kLimit = 64;
    explicit SmallLimitView(TDocument& doc) : tolvaneEditView(doc) { SetLoadLimit(kLimit); }
};

// A window with the archive list's menu (32582), which has no View popup.
class ListMenuView : public TView {
public:
    // The QWidget is created here and handed back through ReleaseWindow in the destructor.
    explicit ListMenuView(TDocument& doc) : TView(doc), window_(new QWidget) { SetMenuId(32582); }
    ~ListMenuView() override { ReleaseWindow(window_); }
    const char* GetViewName() const override { return "List View"; }
    QWidget* GetWindow() const override { return window_; }

private:
    QWidget* window_;
};

// Builds a real application and MDI frame around the two templates, so the menu bar and the status
// bar follow whichever window is active.
class TextWindowInFrame : public MemberTest {
protected:
    // resources is declared before app, so it is constructed first and already exists when app
    // takes it.
    TextWindowInFrame() : resources(resources::tolvane32), app("tolvane", resources) {
        // The manager starts with no templates; only the text and list templates below are
        // attached.
        app.SetDocManager(std::make_unique<TDocManager>(TDocManager::Templates::None));
        app.GetDocManager()->AttachTemplate(text_tpl);
        app.GetDocManager()->AttachTemplate(list_tpl);
        frame = new TDecoratedMDIFrame(app, "tolvane", 100, new TMDIClient);
        app.SetMainWindow(frame);
        frame->InsertStatusBar();
        frame->resize(640, 480);
        frame->show();
    }
    // The destructor body runs before any member is destroyed, so the doc manager that the
    // templates were attached to is released while both templates still exist.
    ~TextWindowInFrame() override { app.SetDocManager(nullptr); }

    // Creates the document and its MDI child, then runs pending events so the frame's menu bar and
    // status bar catch up.
    TDocument* open_text(const std::string& name, const std::string& bytes) {
        TDocument* doc = text_tpl.CreateDoc(dir.file(name, bytes).c_str());
        QApplication::processEvents();
        return doc;
    }
    TDocument* open_list(const std::string& name) {
        TDocument* doc = list_tpl.CreateDoc(dir.file(name, "list").c_str());
        QApplication::processEvents();
        return doc;
    }
    // Activates the MDI child whose view is the document's first view; processEvents then lets the
    // frame swap its menus.
    void activate(TDocument& doc) {
        for (TMDIChild* child : frame->GetClientWindow()->GetChildren())
            if (child->GetView() == doc.GetViews().front())
                frame->GetClientWindow()->setActiveSubWindow(child);
        QApplication::processEvents();
    }
    QStringList popup_titles() const {
        QStringList titles;
        for (QMenu* popup : frame->MenuBarPopups()) titles << popup->title();
        return titles;
    }
    QString hint() const { return frame->GetStatusBar()->GetHintText(); }

    platform::Resources resources;
    TApplication app;
    TDocTemplateT<TLZHFileDocument, SmallLimitView> text_tpl{"Text", "*.TXT", "", "TXT",
                                                             kViewerTemplateFlags};
    TDocTemplateT<TLZHFileDocument, ListMenuView> list_tpl{"List", "*.LZH", "", "LZH",
                                                           kViewerTemplateFlags};
    TDecoratedMDIFrame* frame;
};

TEST_F(TextWindowInFrame, AFileLongerThanTheLimitIsNamedInTheStatusBar) {
    // Exactly kLimit bytes is not cut, so no notice appears.
    TDocument* whole = open_text("WHOLE.TXT", std::string(SmallLimitView::kLimit, 'x'));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(hint(), "") << "a file within the limit shows no notice";

    TDocument* cut = open_text("LONG.TXT", std::string(SmallLimitView::kLimit + 1, 'x'));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(hint(), "Only the first 64 MiB of LONG.TXT are shown.");
    auto* view = dynamic_cast<SmallLimitView*>(cut->GetViews().front());
    ASSERT_NE(view, nullptr);
    // Every byte is 'x', so the 64 shown bytes give 64 characters.
    EXPECT_EQ(view->GetEditWidget()->toPlainText().size(),
              static_cast<qsizetype>(SmallLimitView::kLimit));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TextWindowInFrame, TheViewPopupIsThereWhileATextWindowIsActive) {
    const QStringList frame_titles = popup_titles();
    ASSERT_EQ(frame_titles, (QStringList{"&File", "&Edit", "&Search", "&Window", "&Help"}));

    TDocument* text = open_text("DOS.TXT", "gr\x81\xE1 \xDA\xC4\xBF");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(popup_titles(),
              (QStringList{"&File", "&Edit", "&Search", "&View", "&Window", "&Help"}));

    // Its items: the shown character set is checked once the popup opens,
    // and choosing another one shows the text in it.
    QMenu* view_popup = frame->MenuBarPopups()[3];
    QStringList items;
    for (QAction* action : view_popup->actions()) items << action->text();
    EXPECT_EQ(items, (QStringList{"&UTF-8", "&CP437 (DOS)", "&Latin-1"}));
    // The check marks are set only when the popup is about to show, so the signal is emitted here,
    // and again after the trigger, to refresh them.
    emit view_popup->aboutToShow();
    QAction* cp437 = frame->FindMenuAction(tolvaneEditView::kCmShowCp437);
    QAction* latin1 = frame->FindMenuAction(tolvaneEditView::kCmShowLatin1);
    ASSERT_NE(cp437, nullptr);
    ASSERT_NE(latin1, nullptr);
    EXPECT_TRUE(cp437->isChecked());
    EXPECT_FALSE(latin1->isChecked());
    EXPECT_EQ(latin1->statusTip(), "Show the text as Latin-1 (ISO 8859-1)");
    // Triggering the action sends kCmShowLatin1 to the active text view, which decodes the same
    // bytes again.
    latin1->trigger();
    emit view_popup->aboutToShow();
    EXPECT_TRUE(latin1->isChecked());
    EXPECT_FALSE(cp437->isChecked());
    auto* view = dynamic_cast<tolvaneEditView*>(text->GetViews().front());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetEditWidget()->toPlainText(), QString::fromLatin1("gr\x81\xE1 \xDA\xC4\xBF"));

    // A list window takes the popup away; the text window brings it back.
    TDocument* list = open_list("SAMPLE.LZH");
    ASSERT_NE(list, nullptr);
    // The new list window becomes active; its menu 32582 has no View popup, so the View actions
    // are gone from the frame.
    EXPECT_EQ(popup_titles(), frame_titles);
    EXPECT_EQ(frame->FindMenuAction(tolvaneEditView::kCmShowUtf8), nullptr);
    activate(*text);
    EXPECT_EQ(popup_titles().count("&View"), 1);
    activate(*list);
    EXPECT_EQ(popup_titles(), frame_titles);

    // With no child windows left, the menu bar goes back to the frame's own popups.
    frame->GetClientWindow()->CloseChildren();
    QApplication::processEvents();
    EXPECT_EQ(popup_titles(), frame_titles);
}

}  // namespace
