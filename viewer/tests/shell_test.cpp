// The viewer's shell on the offscreen platform: routing with the real
// templates and libraries, the language module, command-line files, drops,
// the print commands' state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPalette>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/mdi_client.h"
#include "app/tolvane_app.h"
#include "corax32.h"
#include "dib_builder.h"
#include "docmanager/doc_manager.h"
#include "fake_xdg.h"
#include "list_view.h"
#include "listing_line.h"
#include "picture/bmp_view.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"
#include "platform/msgbox.h"
#include "platform/ui/association.h"
#include "reg_document.h"
#include "reg_view.h"
#include "test_dir.h"
#include "tolvane32_resources.h"

// The fake desktop tree that the association lookups read. SetUp resets it before each test so
// that programs, entries and run records written by one test do not carry over.
extern FakeXdg* fake_xdg_tree;

namespace {

using tolvane::TemplateNumber;

// Records message boxes while it lives.
class BoxRecorder {
public:
    // Every message box is recorded and answered with its style's default answer, so no box waits
    // for a user. The backend it replaces is kept for the destructor.
    BoxRecorder() {
        previous_ = platform::set_message_box_backend([this](const platform::MessageBoxCall& call) {
            calls.push_back(call);
            return platform::default_answer(call.style);
        });
    }
    // Puts back the backend captured at construction.
    ~BoxRecorder() { platform::set_message_box_backend(previous_); }
    std::vector<platform::MessageBoxCall> calls;

private:
    platform::MessageBoxBackend previous_;
};

// An archive of the fake LZH module: a .LZH file holding its listing rows.
std::string fake_archive(const TestDir& dir, const std::string& name,
                         const std::vector<std::string>& members) {
    // Each member becomes one tab-separated row. For example, {"A.TXT"} gives the single line
    // "A.TXT\t1234\t567\t54%\t24.12.93\t08:15\n", which the fake LZH module lists back.
    std::string text;
    for (const std::string& m : members) text += m + "\t1234\t567\t54%\t24.12.93\t08:15\n";
    // Returns the path of the written file, which the tests pass on as a command-line file or a
    // drop.
    return dir.file(name, text);
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { fake_xdg_tree->reset(); }

    // Starts the application as the program does, on the offscreen display.
    std::unique_ptr<tolvaneApp> start(std::vector<std::string> files = {}) {
        // Builds the application with the fixture's resources and the given files and runs
        // InitInstance as program start-up does. Pending events are then processed so that windows
        // opened during start-up exist before the test inspects them.
        auto app = std::make_unique<tolvaneApp>(resources, std::move(files));
        app->InitInstance();
        QApplication::processEvents();
        return app;
    }

    // Titles come in the manager's document order, which the command-line and drop tests compare
    // against.
    static std::vector<std::string> titles(const tolvaneApp& app) {
        std::vector<std::string> out;
        for (TDocument* doc : app.GetDocManager()->GetDocuments()) out.push_back(doc->GetTitle());
        return out;
    }

    // Declared first because profile's value is built from its path, and members are initialised
    // in declaration order.
    TestDir dir;
    platform::Resources resources{resources::tolvane32};
    // Points the profile at a win.ini in the scratch folder; the language test rewrites that file
    // for each case.
    ScopedEnv profile{"WININI", dir.path() + "win.ini"};
    // The default locale for each test; the language test overrides it per case with its own inner
    // ScopedEnv.
    ScopedEnv locale{"LC_ALL", "en_US.UTF-8"};
    // Declared last, so it is destroyed first and puts back the previous backend before the other
    // members go.
    BoxRecorder boxes;
};

TEST_F(ShellTest, RoutesNamesWithTheRealTemplates) {
    std::set<std::string> pictures{"DATA.XYZ"}, programs{"DATA.XYZ", "SONG.QQQ"};
    // The manager gets the two lookups as tables. DATA.XYZ is in both sets, so the case below
    // shows that the picture lookup is asked first.
    TTolvaneDocManager manager({[&](const std::string& n) { return pictures.count(n) > 0; },
                                [&](const std::string& n) { return programs.count(n) > 0; }});
    // The archive extensions served by this build. LZH must be among them because the .LZH cases
    // expect Archive.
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
    // NumberOf maps the template picked by MatchTemplate back to its TemplateNumber, so the cases
    // compare numbers rather than template objects.
    for (const Case& c : cases)
        EXPECT_EQ(manager.NumberOf(manager.MatchTemplate(c.name)), c.expected) << c.name;
    // An archive type that nothing on this machine serves is any other name.
    for (const char* type : {"ZOO", "ARJ", "RAR", "ZIP"}) {
        // Types this build does serve are skipped, because they route to Archive. An unserved one
        // such as "X.ZIP" falls to "*.*", and neither lookup knows it, so it ends as Text.
        if (archives.find(type) != std::string::npos) continue;
        const std::string name = std::string("X.") + type;
        EXPECT_EQ(manager.NumberOf(manager.MatchTemplate(name.c_str())), TemplateNumber::Text)
            << name;
    }
}

// A .WRI member double-clicked in a list window: the real routing sends it
// to the Help-File template, whose document extracts it to a copy (its
// folder's path holds a blank) and whose view hands that copy to the
// desktop's program for the type as one argument, with no window of its own.
TEST_F(ShellTest, AWriMemberGoesToTheDesktopsProgramThroughTheHelpFileTemplate) {
    // The temporary folder's name holds a blank, so the extracted copy's path does too. The run
    // record check below then proves that the path reached the program in one piece.
    std::filesystem::create_directories(dir.path() + "tmp dir");
    ScopedEnv temp("TMPDIR", dir.path() + "tmp dir");
    // The desktop's type of .WRI files, which the writer program is
    // associated with.
    const std::string bytes = "A word processor's document.\r\n";
    // The desktop's type detection is asked about a probe with the same bytes. The association is
    // then written under the type that the real lookup will report for MANUAL.WRI.
    const std::string type = platform::ui::mime_type_of(dir.file("PROBE.WRI", bytes));
    ASSERT_EQ(type, "application/x-mswrite");
    FakeXdg& xdg = *fake_xdg_tree;
    // Registers the writer program, a desktop entry that passes the file with %f, and that entry
    // as the default application for the type.
    xdg.program("writer");
    xdg.application("share/applications", "writer.desktop", "writer %f");
    xdg.write("config/mimeapps.list", "[Default Applications]\n" + type + "=writer.desktop;\n");

    const std::string source = dir.path() + "source/";
    std::filesystem::create_directories(source);
    dir.file("source/MANUAL.WRI", bytes);
    dir.file("source/README.TXT", "read me\n");
    const std::string archive = dir.path() + "SAMPLE.ARC";
    // ARF_NOPATHS stores the members without their folder, so the listing names them plainly as
    // MANUAL.WRI and README.TXT.
    ASSERT_EQ(CxAppendDirect(nullptr, archive.c_str(), source.c_str(), "MANUAL.WRI README.TXT",
                             ARF_NOPATHS, nullptr),
              CX_OK);

    // The archive as a command-line file yields exactly one list document with one view.
    auto app = start({archive});
    const auto* manager = static_cast<const TTolvaneDocManager*>(app->GetDocManager());
    ASSERT_EQ(manager->GetDocuments().size(), 1u);
    TDocument* list = manager->GetDocuments().front();
    ASSERT_EQ(list->GetViews().size(), 1u);
    auto* view = dynamic_cast<tolvaneListView*>(list->GetViews().front());
    ASSERT_NE(view, nullptr);
    // The loop scans every row and the last match wins; row stays -1 when no row has that name.
    int row = -1;
    for (int i = 0; i < view->GetCount(); ++i)
        if (view->GetLine(i)->Name() == "MANUAL.WRI") row = i;
    ASSERT_GE(row, 0) << "MANUAL.WRI is not listed";
    // The row is selected before the double-click, as a user's click would do.
    view->SetSelIndex(row);
    view->EvRowDoubleClick(row);

    ASSERT_EQ(list->GetChildDocs().size(), 1u);
    auto* member = dynamic_cast<TLZHRegDocument*>(list->GetChildDocs().front());
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(manager->NumberOf(member->GetTemplate()), TemplateNumber::HelpFile);
    // A member's title names the member and then the archive's full path.
    EXPECT_EQ(member->GetTitle(), "MANUAL.WRI in " + archive);
    const std::string copy = member->GetDocPath();
    EXPECT_EQ(std::filesystem::path(copy).filename(), "MANUAL.WRI");
    EXPECT_NE(copy.find("tmp dir/"), std::string::npos) << copy;
    ASSERT_EQ(member->GetViews().size(), 1u);
    auto* reg_view = dynamic_cast<TLZHRegView*>(member->GetViews().front());
    ASSERT_NE(reg_view, nullptr);
    // The view reports that handing the copy to the program succeeded.
    EXPECT_TRUE(reg_view->GetStartResult());

    // The program runs on its own: its record may take a moment.
    std::vector<std::string> runs = xdg.runs("writer");
    // Polls up to 250 times at 20 ms, about five seconds, because the program runs on its own.
    for (int wait = 0; runs.empty() && wait < 250; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        runs = xdg.runs("writer");
    }
    // The record must hold the copy's full path, blank included, as a single entry.
    EXPECT_EQ(runs, std::vector<std::string>{"1|" + copy});
    std::ifstream in(copy, std::ios::binary);
    // The copy holds exactly the member's bytes.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    // The help-file view opens no child window of its own, so only the list window is a child.
    EXPECT_EQ(app->GetMainWindow()->GetClientWindow()->GetChildren().size(), 1)
        << "the list window only";
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(ShellTest, TemplatesInRegistrationOrderWithTheirDescriptions) {
    TTolvaneDocManager manager;
    const auto& templates = manager.GetTemplates();
    // Eight templates in registration order; the order matters because the first matching template
    // wins (BMP goes to Bitmap before Picture).
    ASSERT_EQ(templates.size(), 8u);
    const char* descriptions[] = {"Archives (*.LZH;*.ZIP;*.ARJ;*.ARC)",
                                  "Text (*.TXT;*.DOC)",
                                  "Source (*.C;*.CPP;*.H;*.PAS)",
                                  "Readme (*.me;*.DIZ)",
                                  "Bitmap (*.BMP)",
                                  "Miravel-Supported Picture(*.BMP;*.WMF;*.TIF;*.GIF;*.PCX)",
                                  "Help-File(*.HLP)",
                                  "External Viewer (*.*)"};
    // The last template has no default extension; its filter is "*.*".
    const char* extensions[] = {"LZH", "TXT", "PAS", "ME", "BMP", "BMP", "HLP", ""};
    for (std::size_t i = 0; i < templates.size(); ++i) {
        EXPECT_EQ(templates[i]->GetDescription(), descriptions[i]);
        EXPECT_EQ(templates[i]->GetDefaultExt(), extensions[i]);
        EXPECT_TRUE(templates[i]->IsFlagSet(dtReadOnly));
    }
    EXPECT_EQ(templates[7]->GetFileFilter(), "*.*");
    // Every template is read-only, and File New creates nothing.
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
        // Each case rewrites win.ini; with no profile entry the file is left empty, so only the
        // locale decides.
        dir.file("win.ini", c.profile ? std::string("[Intl]\nsLanguage=") + c.profile + "\n" : "");
        // The inner ScopedEnv overrides the fixture's LC_ALL for this case only and is restored at
        // the end of the iteration.
        ScopedEnv lang("LC_ALL", c.locale);
        auto app = start();
        const std::vector<QMenu*> popups = app->GetMainWindow()->MenuBarPopups();
        ASSERT_FALSE(popups.empty());
        // The cases show that any profile entry, even an empty or unknown one, overrides the
        // locale, and the match ignores case, so "deu" gives German and "XYZ" gives English.
        EXPECT_EQ(popups.front()->title().toStdString(), c.file_menu)
            << (c.profile ? c.profile : "<no entry>") << " " << c.locale;
        // The open windows are listed in the Window menu whatever its title.
        EXPECT_NE(app->GetMainWindow()->GetWindowMenu(), nullptr) << c.file_menu;
        EXPECT_TRUE(boxes.calls.empty());  // a missing module is never reported
        // After TermInstance no language module stays loaded, so every case starts from none.
        app->TermInstance(0);
        EXPECT_FALSE(resources.has_language());
    }
}

TEST_F(ShellTest, CommandLineFilesOpenInOrderAndAPathOnlyOnce) {
    const std::string first = fake_archive(dir, "FIRST.LZH", {"A.TXT"});
    const std::string second = fake_archive(dir, "SECOND.LZH", {"B.TXT"});
    // SECOND.LZH appears twice; the second mention opens nothing. ARCHIVE.TAR.GZ has no template
    // and opens nothing, with no box.
    auto app = start({second, first, second, dir.path() + "ARCHIVE.TAR.GZ"});
    // Documents follow command-line order: second, then first.
    EXPECT_EQ(titles(*app), (std::vector<std::string>{second, first}));
    EXPECT_EQ(app->GetMainWindow()->GetClientWindow()->GetChildren().size(), 2);
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(ShellTest, DroppedFilesWithoutATemplateAreSkipped) {
    const std::string one = fake_archive(dir, "ONE.LZH", {"A.TXT"});
    const std::string text = dir.file("NOTES.TXT", "hello\n");
    auto app = start();
    app->EvDropFiles({{one, dir.path() + "ARCHIVE.TAR.GZ", text}, {}});
    // The archive's title is its full path, while the text document's title is only "NOTES.TXT".
    // The .TAR.GZ in between is skipped.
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
    // The client area is painted in light grey, 192, 192, 192.
    EXPECT_EQ(client->GetBackgroundColor(), QColor(192, 192, 192));
}

TEST_F(ShellTest, AboutAndExitAreAlwaysOffered) {
    auto app = start();
    EXPECT_TRUE(app->GetMainWindow()->IsCommandEnabled(tolvane::kCmAbout));
    EXPECT_TRUE(app->GetMainWindow()->IsCommandEnabled(CM_EXIT));
    EXPECT_TRUE(app->GetMainWindow()->IsCommandEnabled(CM_FILEOPEN));
    EXPECT_EQ(app->GetMainWindow()->windowTitle().toStdString(), "TOLVANE Archiv-Viewer");
}

// Keeps the application's colours of before for the tests that change them.
struct ApplicationPaletteKeeper {
    // Saves the palette on construction and sets it back on destruction.
    QPalette saved = QApplication::palette();
    ~ApplicationPaletteKeeper() { QApplication::setPalette(saved); }
};

TEST_F(ShellTest, PictureWindowsRealiseTheirPalettesOnTheFramesEvents) {
    // A 256-entry table that is all black except entry 1, which is red.
    std::vector<QRgb> table(256, qRgb(0, 0, 0));
    table[1] = qRgb(200, 30, 30);
    const std::vector<std::uint8_t> dib =
        dib_bytes(8, 4, 8, table, [](int x, int) { return x % 2; });
    const std::string a = dir.path() + "A.BMP";
    const std::string b = dir.path() + "B.BMP";
    ASSERT_TRUE(write_bmp(a, dib));
    ASSERT_TRUE(write_bmp(b, dib));
    // Declared before the application, so the application is destroyed first and the saved palette
    // is restored afterwards.
    ApplicationPaletteKeeper keeper;
    auto app = start({a, b});
    TDecoratedMDIFrame& frame = *app->GetMainWindow();
    // The frame must be the active window before realisation on activation can be observed.
    frame.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(frame.isActiveWindow());
    const QList<TMDIChild*> children = frame.GetClientWindow()->GetChildren();
    ASSERT_EQ(children.size(), 2);

    // What each window realises, on a display where realising changes no
    // entry (so no palette-changed follows a query).
    std::vector<PaletteRealisation> realised[2];
    for (int i = 0; i < 2; ++i) {
        auto* view = dynamic_cast<TLZHBmpView*>(children[i]->GetView());
        ASSERT_NE(view, nullptr);
        // Each view's realiser is replaced by a recorder for its own index. It returns 0, as a
        // display where realising changes no entry would.
        view->SetPaletteRealiser(
            [&calls = realised[i]](const PicturePalette&, PaletteRealisation how) {
                calls.push_back(how);
                return 0;
            });
    }
    using Calls = std::vector<PaletteRealisation>;
    const Calls none;
    const Calls foreground{PaletteRealisation::Foreground};
    const Calls background{PaletteRealisation::Background};

    // Activating either child realises only that child, in the foreground; the other child
    // realises nothing.
    for (int active = 0; active < 2; ++active) {
        for (auto& calls : realised) calls.clear();
        frame.GetClientWindow()->setActiveSubWindow(children[active]);
        QApplication::processEvents();
        EXPECT_EQ(realised[active], foreground) << active;
        EXPECT_EQ(realised[1 - active], none) << active;
    }

    // The records are cleared, then a change to the application palette makes both windows realise
    // in the background.
    for (auto& calls : realised) calls.clear();
    QPalette colours = QApplication::palette();
    colours.setColor(QPalette::Window, QColor(1, 2, 3));
    QApplication::setPalette(colours);
    QApplication::processEvents();
    EXPECT_EQ(realised[0], background);
    EXPECT_EQ(realised[1], background);
    EXPECT_TRUE(boxes.calls.empty());
}

}  // namespace
