// The viewer's shell on the offscreen platform: routing with the real
// templates and libraries, the language module, command-line files, drops,
// the print commands' state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <memory>
#include <string>
#include <vector>

#include "app/mdi_client.h"
#include "app/tolvane_app.h"
#include "corax32.h"
#include "docmanager/doc_manager.h"
#include "fake_xdg.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_client.h"
#include "platform/msgbox.h"
#include "test_dir.h"
#include "tolvane32_resources.h"

extern FakeXdg* fake_xdg_tree;

namespace {

using tolvane::TemplateNumber;

// Records message boxes while it lives.
class BoxRecorder {
public:
    BoxRecorder() {
        previous_ = platform::set_message_box_backend([this](const platform::MessageBoxCall& call) {
            calls.push_back(call);
            return platform::default_answer(call.style);
        });
    }
    ~BoxRecorder() { platform::set_message_box_backend(previous_); }
    std::vector<platform::MessageBoxCall> calls;

private:
    platform::MessageBoxBackend previous_;
};

// An archive of the fake LZH module: a .LZH file holding its listing rows.
std::string fake_archive(const TestDir& dir, const std::string& name,
                         const std::vector<std::string>& members) {
    std::string text;
    for (const std::string& m : members) text += m + "\t1234\t567\t54%\t24.12.93\t08:15\n";
    return dir.file(name, text);
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { fake_xdg_tree->reset(); }

    // Starts the application as the program does, on the offscreen display.
    std::unique_ptr<tolvaneApp> start(std::vector<std::string> files = {}) {
        auto app = std::make_unique<tolvaneApp>(resources, std::move(files));
        app->InitInstance();
        QApplication::processEvents();
        return app;
    }

    static std::vector<std::string> titles(const tolvaneApp& app) {
        std::vector<std::string> out;
        for (TDocument* doc : app.GetDocManager()->GetDocuments()) out.push_back(doc->GetTitle());
        return out;
    }

    TestDir dir;
    platform::Resources resources{resources::tolvane32};
    ScopedEnv profile{"WININI", dir.path() + "win.ini"};
    ScopedEnv locale{"LC_ALL", "en_US.UTF-8"};
    BoxRecorder boxes;
};

TEST_F(ShellTest, RoutesNamesWithTheRealTemplates) {
    std::set<std::string> pictures{"DATA.XYZ"}, programs{"DATA.XYZ", "SONG.QQQ"};
    TTolvaneDocManager manager({[&](const std::string& n) { return pictures.count(n) > 0; },
                                [&](const std::string& n) { return programs.count(n) > 0; }});
    const std::string archives = CxGetExtensionString(0);
    ASSERT_NE(archives.find("LZH"), std::string::npos) << archives;
    struct Case {
        const char* name;
        TemplateNumber expected;
    };
    const Case cases[] = {
        {"README", TemplateNumber::Text},
        {"README.TX_", TemplateNumber::Text},
        {"readme.tx_", TemplateNumber::Text},  // not completed; "*.*", then nobody knows it
        {"NOTES.ME_", TemplateNumber::Readme},
        {"notes.diz", TemplateNumber::Readme},
        {"MAIN.CPP", TemplateNumber::Source},
        {"PIC.TIF", TemplateNumber::Picture},
        {"PIC.BMP", TemplateNumber::Bitmap},  // template 5 comes before 6
        {"PIC.GIF", TemplateNumber::Picture},
        {"MANUAL.WRI", TemplateNumber::HelpFile},
        {"DATA.XYZ", TemplateNumber::Bitmap},  // a filter claims it before a program does
        {"SONG.QQQ", TemplateNumber::HelpFile},
        {"OTHER.QQQ", TemplateNumber::Text},
        {"ARCHIVE.TAR.GZ", TemplateNumber::None},
        {"/some/where/SAMPLE.LZH", TemplateNumber::Archive},
        {"sample.lzh", TemplateNumber::Archive},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.NumberOf(manager.MatchTemplate(c.name)), c.expected) << c.name;
    // An archive type that nothing on this machine serves is any other name.
    for (const char* type : {"ZOO", "ARJ", "RAR", "ZIP"}) {
        if (archives.find(type) != std::string::npos) continue;
        const std::string name = std::string("X.") + type;
        EXPECT_EQ(manager.NumberOf(manager.MatchTemplate(name.c_str())), TemplateNumber::Text)
            << name;
    }
}

TEST_F(ShellTest, TemplatesInRegistrationOrderWithTheirDescriptions) {
    TTolvaneDocManager manager;
    const auto& templates = manager.GetTemplates();
    ASSERT_EQ(templates.size(), 8u);
    const char* descriptions[] = {"Archives (*.LZH;*.ZIP;*.ARJ;*.ARC)",
                                  "Text (*.TXT;*.DOC)",
                                  "Source (*.C;*.CPP;*.H;*.PAS)",
                                  "Readme (*.me;*.DIZ)",
                                  "Bitmap (*.BMP)",
                                  "Miravel-Supported Picture(*.BMP;*.WMF;*.TIF;*.GIF;*.PCX)",
                                  "Help-File(*.HLP)",
                                  "External Viewer (*.*)"};
    const char* extensions[] = {"LZH", "TXT", "PAS", "ME", "BMP", "BMP", "HLP", ""};
    for (std::size_t i = 0; i < templates.size(); ++i) {
        EXPECT_EQ(templates[i]->GetDescription(), descriptions[i]);
        EXPECT_EQ(templates[i]->GetDefaultExt(), extensions[i]);
        EXPECT_TRUE(templates[i]->IsFlagSet(dtReadOnly));
    }
    EXPECT_EQ(templates[7]->GetFileFilter(), "*.*");
    EXPECT_FALSE(manager.CanCreateNew());  // File New creates nothing
}

TEST_F(ShellTest, LanguageModuleChosenFromTheProfileOrTheLocale) {
    struct Case {
        const char* profile;  // nullptr: no profile entry
        const char* locale;
        const char* file_menu;
    };
    const Case cases[] = {
        {"ENU", "de_DE.UTF-8", "&File"},
        {"ENG", "de_DE.UTF-8", "&File"},
        {"eng", "de_DE.UTF-8", "&File"},
        {"", "de_DE.UTF-8", "&File"},  // TOV32.DLL: none
        {"XYZ", "de_DE.UTF-8", "&File"},
        {"DEU", "en_GB.UTF-8", "&Datei"},
        {"deu", "C", "&Datei"},
        {nullptr, "de_DE.UTF-8", "&Datei"},
        {nullptr, "en_US.UTF-8", "&File"},
        {nullptr, "C", "&File"},
    };
    for (const Case& c : cases) {
        dir.file("win.ini", c.profile ? std::string("[Intl]\nsLanguage=") + c.profile + "\n" : "");
        ScopedEnv lang("LC_ALL", c.locale);
        auto app = start();
        const std::vector<QMenu*> popups = app->GetMainWindow()->MenuBarPopups();
        ASSERT_FALSE(popups.empty());
        EXPECT_EQ(popups.front()->title().toStdString(), c.file_menu)
            << (c.profile ? c.profile : "<no entry>") << " " << c.locale;
        // The open windows are listed in the Window menu whatever its title.
        EXPECT_NE(app->GetMainWindow()->GetWindowMenu(), nullptr) << c.file_menu;
        EXPECT_TRUE(boxes.calls.empty());  // a missing module is never reported
        app->TermInstance(0);
        EXPECT_FALSE(resources.has_language());
    }
}

TEST_F(ShellTest, CommandLineFilesOpenInOrderAndAPathOnlyOnce) {
    const std::string first = fake_archive(dir, "FIRST.LZH", {"A.TXT"});
    const std::string second = fake_archive(dir, "SECOND.LZH", {"B.TXT"});
    auto app = start({second, first, second, dir.path() + "ARCHIVE.TAR.GZ"});
    EXPECT_EQ(titles(*app), (std::vector<std::string>{second, first}));
    EXPECT_EQ(app->GetMainWindow()->GetClientWindow()->GetChildren().size(), 2);
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(ShellTest, DroppedFilesWithoutATemplateAreSkipped) {
    const std::string one = fake_archive(dir, "ONE.LZH", {"A.TXT"});
    const std::string text = dir.file("NOTES.TXT", "hello\n");
    auto app = start();
    app->EvDropFiles({{one, dir.path() + "ARCHIVE.TAR.GZ", text}, {}});
    EXPECT_EQ(titles(*app), (std::vector<std::string>{one, "NOTES.TXT"}));
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(ShellTest, PrintCommandsOffWithoutAChild) {
    auto app = start();
    TDecoratedMDIFrame* frame = app->GetMainWindow();
    for (unsigned id : {CM_FILEPRINT, CM_FILEPRINTERSETUP, CM_FILEPRINTPREVIEW})
        EXPECT_FALSE(frame->IsCommandEnabled(id)) << id;
    auto* client = static_cast<tolvaneMDIClient*>(frame->GetClientWindow());
    EXPECT_FALSE(client->PrintCommandsAvailable());
    EXPECT_FALSE(app->HasPrinter());  // no child, so no printer object was needed
    EXPECT_EQ(client->GetBackgroundColor(), QColor(192, 192, 192));
}

TEST_F(ShellTest, AboutAndExitAreAlwaysOffered) {
    auto app = start();
    EXPECT_TRUE(app->GetMainWindow()->IsCommandEnabled(tolvane::kCmAbout));
    EXPECT_TRUE(app->GetMainWindow()->IsCommandEnabled(CM_EXIT));
    EXPECT_TRUE(app->GetMainWindow()->IsCommandEnabled(CM_FILEOPEN));
    EXPECT_EQ(app->GetMainWindow()->windowTitle().toStdString(), "TOLVANE Archiv-Viewer");
}

}  // namespace
