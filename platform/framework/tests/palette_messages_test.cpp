// Palette notifications: the frame raises them from the display's events
// (its activation, a child's activation, a change of the application's
// colours) and passes them to every view with a window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/window_view.h"
#include "test_support.h"

namespace {

std::vector<std::string>* palette_log = nullptr;

class PaletteDoc : public TDocument {
public:
    using TDocument::TDocument;
};

// Logs each notification as "<title>:<what>"; a query is marked "(active)"
// when the view's child was the active one as it arrived.
class RecordingView : public TWindowView {
public:
    explicit RecordingView(PaletteDoc& doc) : TWindowView(doc) {}
    const char* GetViewName() const override { return "Recording View"; }

    bool EvQueryNewPalette() override {
        Record(IsInActiveChild() ? "query(active)" : "query");
        return IsInActiveChild() && changes_colours;
    }
    void EvPaletteIsChanging() override { Record("changing"); }
    void EvPaletteChanged() override { Record("changed"); }

    bool changes_colours = false;  // what realising in the foreground does

private:
    void Record(const char* what) {
        if (palette_log) palette_log->push_back(GetDocument().GetTitle() + ":" + what);
    }
    bool IsInActiveChild() const {
        auto* child = qobject_cast<TMDIChild*>(GetWindow()->parentWidget());
        auto* client = child ? qobject_cast<TMDIClient*>(child->mdiArea()) : nullptr;
        return client && client->GetActiveChild() == child;
    }
};

class PaletteMessages : public ::testing::Test {
protected:
    PaletteMessages()
        : resources(TestResourceTable()),
          app("Test", resources),
          original_palette(QApplication::palette()) {
        palette_log = &log;
        app.SetDocManager(std::make_unique<TDocManager>(TDocManager::Templates::None));
        app.GetDocManager()->AttachTemplate(tpl);
        frame = new TDecoratedMDIFrame(app, "Test", 100, new TMDIClient);
        app.SetMainWindow(frame);
        frame->resize(640, 480);
        frame->show();
        frame->activateWindow();
        QApplication::processEvents();
    }
    ~PaletteMessages() override {
        QApplication::setPalette(original_palette);
        palette_log = nullptr;
        app.SetDocManager(nullptr);
    }

    RecordingView* Open(const char* path) {
        TDocument* doc = tpl.CreateDoc(path);
        QApplication::processEvents();
        return doc ? static_cast<RecordingView*>(doc->GetViews().front()) : nullptr;
    }
    TMDIChild* ChildOf(const RecordingView& view) {
        return qobject_cast<TMDIChild*>(view.GetWindow()->parentWidget());
    }
    void Activate(const RecordingView& view) {
        frame->GetClientWindow()->setActiveSubWindow(ChildOf(view));
        QApplication::processEvents();
    }
    // Another top-level window takes the activation from the frame.
    void ActivateOtherWindow(QWidget& other) {
        other.show();
        other.activateWindow();
        QApplication::processEvents();
    }
    static void ChangeApplicationColours(const QColor& window) {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Window, window);
        QApplication::setPalette(palette);
        QApplication::processEvents();
    }

    using Log = std::vector<std::string>;
    Log log;
    MessageBoxRecorder boxes;
    platform::Resources resources;
    TApplication app;
    TDocTemplateT<PaletteDoc, RecordingView> tpl{"Palette", "*.PAL", "", "PAL",
                                                 dtReadOnly | dtAutoDelete};
    TDecoratedMDIFrame* frame;
    QPalette original_palette;
};

TEST_F(PaletteMessages, ActivatingAChildAsksEveryViewWhileThatChildIsActive) {
    RecordingView* one = Open("/data/ONE.PAL");
    RecordingView* two = Open("/data/TWO.PAL");
    ASSERT_TRUE(one && two);
    ASSERT_TRUE(frame->isActiveWindow());

    log.clear();
    Activate(*one);
    EXPECT_EQ(log, (Log{"ONE.PAL:query(active)", "TWO.PAL:query"}));

    log.clear();
    Activate(*two);
    EXPECT_EQ(log, (Log{"ONE.PAL:query", "TWO.PAL:query(active)"}));

    // Opening a window activates it, which asks as well.
    log.clear();
    ASSERT_NE(Open("/data/THREE.PAL"), nullptr);
    EXPECT_EQ(log, (Log{"ONE.PAL:query", "TWO.PAL:query", "THREE.PAL:query(active)"}));
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(PaletteMessages, AnInactiveFrameAsksWhenItIsActivatedAgain) {
    RecordingView* one = Open("/data/ONE.PAL");
    RecordingView* two = Open("/data/TWO.PAL");
    ASSERT_TRUE(one && two);
    QWidget other;
    ActivateOtherWindow(other);
    ASSERT_FALSE(frame->isActiveWindow());

    // A child chosen while another window is active claims nothing yet.
    log.clear();
    Activate(*one);
    EXPECT_EQ(log, Log{});

    frame->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(frame->isActiveWindow());
    EXPECT_EQ(log, (Log{"ONE.PAL:query(active)", "TWO.PAL:query"}));
}

TEST_F(PaletteMessages, AChangeOfTheApplicationColoursIsAnnouncedOnceToEveryView) {
    ASSERT_NE(Open("/data/ONE.PAL"), nullptr);
    ASSERT_NE(Open("/data/TWO.PAL"), nullptr);

    log.clear();
    ChangeApplicationColours(QColor(10, 20, 30));
    EXPECT_EQ(log,
              (Log{"ONE.PAL:changing", "TWO.PAL:changing", "ONE.PAL:changed", "TWO.PAL:changed"}));

    // The frame's own colour is not the display's: nothing to announce.
    log.clear();
    frame->SetFrameColor(QColor(40, 50, 60));
    QApplication::processEvents();
    EXPECT_EQ(log, Log{});

    // Nor is a second change lost once the frame has a colour of its own.
    ChangeApplicationColours(QColor(70, 80, 90));
    EXPECT_EQ(log,
              (Log{"ONE.PAL:changing", "TWO.PAL:changing", "ONE.PAL:changed", "TWO.PAL:changed"}));
}

TEST_F(PaletteMessages, AForegroundRealisationThatChangesColoursIsAnnounced) {
    RecordingView* one = Open("/data/ONE.PAL");
    RecordingView* two = Open("/data/TWO.PAL");
    ASSERT_TRUE(one && two);
    one->changes_colours = true;

    log.clear();
    Activate(*one);
    EXPECT_EQ(
        log, (Log{"ONE.PAL:query(active)", "TWO.PAL:query", "ONE.PAL:changed", "TWO.PAL:changed"}));

    // The active view that changes nothing leaves the others alone.
    log.clear();
    Activate(*two);
    EXPECT_EQ(log, (Log{"ONE.PAL:query", "TWO.PAL:query(active)"}));
}

}  // namespace
