// The File Open dialog: the type list in template order, the remembered
// type and folder, the read-only box, and opening an already open path.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/framework/application.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/file_document.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/pattern_filter_proxy.h"
#include "test_support.h"

namespace {

class OpenDialogTest : public ::testing::Test {
protected:
    // The members are built in declaration order, so resources exists before app is given it. The
    // fake document and view flags are static and shared between tests, so each test starts from
    // opening and initialising succeeding without a window.
    OpenDialogTest() : resources(TestResourceTable()), app("Test", resources) {
        FakeDoc::next_open_ok = true;
        FakeView::next_initialize_ok = true;
        FakeView::next_with_window = false;
        app.SetDocManager(std::make_unique<TDocManager>(TDocManager::Templates::None));
        // The attach order decides the order of the offered types: archives, text and external,
        // with hidden attached but never listed.
        for (FakeTemplate* tpl : {&archives, &text, &hidden, &external})
            app.GetDocManager()->AttachTemplate(*tpl);
        std::filesystem::create_directories(dir_a);
        std::filesystem::create_directories(dir_b);
    }
    // The templates are members declared after app, so they are destroyed before it. The manager
    // that holds them is released first so that it never outlives them.
    ~OpenDialogTest() override { app.SetDocManager(nullptr); }
    TDocManager& Manager() { return *app.GetDocManager(); }

    MessageBoxRecorder boxes;
    platform::Resources resources;
    TApplication app;
    // Archives already names its patterns in its description, so FilterText uses that text
    // unchanged. Text does not, so its filter is appended as "Text (*.TXT;*.DOC)". Only archives
    // and text carry dtUpdateDir.
    FakeTemplate archives{"Archives (*.LZH;*.ZIP;*.ARJ;*.ARC)", "*.ARC;*.LZH", "", "LZH",
                          dtReadOnly | dtUpdateDir};
    FakeTemplate text{"Text", "*.TXT;*.DOC", "", "TXT", dtReadOnly | dtUpdateDir};
    FakeTemplate hidden{"Hidden (*.HID)", "*.HID", "", "HID", dtReadOnly | dtHidden};
    FakeTemplate external{"External Viewer (*.*)", "*.*", "", "", dtReadOnly};
    // Both folders end in a separator, which is why folder paths read from the dialog get a "/"
    // added before they are compared.
    const std::string dir_a = ::testing::TempDir() + "framework_open_a/";
    const std::string dir_b = ::testing::TempDir() + "framework_open_b/";
};

TEST_F(OpenDialogTest, TypesFollowTheTemplatesAndTheFirstIsChosenAtFirst) {
    std::unique_ptr<QFileDialog> dialog(Manager().BuildOpenDialog(nullptr));
    // The non-native dialog is what makes the read-only box a real child that findChild can reach.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    // Descriptions that show their patterns stand alone; others get the filter.
    EXPECT_EQ(TDocManager::FilterText(archives), "Archives (*.LZH;*.ZIP;*.ARJ;*.ARC)");
    EXPECT_EQ(TDocManager::FilterText(text), "Text (*.TXT;*.DOC)");
    const QStringList filters = dialog->nameFilters();
    ASSERT_EQ(filters.size(), 3);  // the hidden template is not offered
    EXPECT_TRUE(filters[0].startsWith("Archives (*.LZH;*.ZIP;*.ARJ;*.ARC)"));
    EXPECT_TRUE(filters[1].startsWith("Text (*.TXT;*.DOC)"));
    EXPECT_TRUE(filters[2].startsWith("External Viewer (*.*)"));
    EXPECT_TRUE(dialog->selectedNameFilter().startsWith("Archives"));
    // With nothing remembered, the first offered type supplies the selected filter, the default
    // suffix LZH and the current folder.
    EXPECT_EQ(dialog->defaultSuffix(), "LZH");
    EXPECT_EQ(dialog->directory().absolutePath(), QDir::currentPath());
    auto* box = dialog->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isHidden());
    EXPECT_TRUE(box->isChecked());
}

TEST_F(OpenDialogTest, TheChosenTypeAndItsFolderAreRemembered) {
    const std::string path = dir_b + "readme.txt";
    std::ofstream(path) << "text";
    // The runner is given the built dialog, and whatever it returns is taken as the user's choice,
    // so no dialog is shown. This run picks text, read-only.
    Manager().SetOpenDialogRunner([&](QFileDialog& dialog) -> std::optional<TOpenChoice> {
        return TOpenChoice{path, &text, true};
    });
    TDocument* doc = Manager().FileOpen();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTemplate(), &text);  // the chosen type, not a routed one
    EXPECT_EQ(Manager().GetRememberedTemplate(), &text);
    // Text has dtUpdateDir, so the chosen file's folder dir_b is stored on it, while archives
    // keeps its empty folder.
    EXPECT_EQ(text.GetDirectory(), dir_b);
    EXPECT_EQ(archives.GetDirectory(), "");

    // A second dialog is built from the remembered state: the text filter, suffix TXT and folder
    // dir_b.
    std::unique_ptr<QFileDialog> dialog(Manager().BuildOpenDialog(nullptr));
    EXPECT_TRUE(dialog->selectedNameFilter().startsWith("Text (*.TXT;*.DOC)"));
    EXPECT_EQ(dialog->defaultSuffix(), "TXT");
    EXPECT_EQ(dialog->directory().absolutePath().toStdString() + "/", dir_b);
}

TEST_F(OpenDialogTest, ATypeWithoutUpdateDirectoryKeepsItsFolder) {
    Manager().SetOpenDialogRunner([&](QFileDialog&) -> std::optional<TOpenChoice> {
        // ANY.BIN is never created. External lacks dtUpdateDir, so its folder stays empty even
        // though it still becomes the remembered type.
        return TOpenChoice{dir_a + "ANY.BIN", &external, true};
    });
    ASSERT_NE(Manager().FileOpen(), nullptr);
    EXPECT_EQ(external.GetDirectory(), "");
    EXPECT_EQ(Manager().GetRememberedTemplate(), &external);
}

TEST_F(OpenDialogTest, TheDialogsOwnChoiceIsReadBack) {
    std::unique_ptr<QFileDialog> dialog(Manager().BuildOpenDialog(nullptr));
    const QString file = QString::fromStdString(dir_a + "X.TXT");
    std::ofstream(file.toStdString()) << "x";
    dialog->setDirectory(QString::fromStdString(dir_a));
    // Offered index 2 maps back to external, the fourth attached template, because the hidden one
    // is skipped when filters are turned back into templates.
    dialog->selectNameFilter(dialog->nameFilters()[2]);
    dialog->selectFile(file);
    dialog->findChild<QCheckBox*>()->setChecked(false);
    const std::optional<TOpenChoice> choice = Manager().ChoiceFromDialog(*dialog);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path, file.toStdString());
    EXPECT_EQ(choice->tpl, &external);  // the third offered type, the hidden one skipped
    EXPECT_FALSE(choice->read_only);
}

TEST_F(OpenDialogTest, AnAlreadyOpenPathIsNotOpenedAgain) {
    const std::string path = dir_a + "SAMPLE.ARC";
    // Opening SAMPLE.ARC through archives makes it the one loaded document before the dialog picks
    // the same path under a different type.
    ASSERT_NE(archives.CreateDoc(path.c_str()), nullptr);
    Manager().SetOpenDialogRunner([&](QFileDialog&) -> std::optional<TOpenChoice> {
        return TOpenChoice{path, &text, true};
    });
    // The refusal returns null and shows exactly one message box. It does not load a second
    // document, and it leaves the remembered type and text's folder as they were.
    EXPECT_EQ(Manager().FileOpen(), nullptr);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Document already loaded.");
    EXPECT_EQ(Manager().GetDocuments().size(), 1u);
    // Nothing was remembered from the refused choice.
    EXPECT_EQ(Manager().GetRememberedTemplate(), &archives);
    EXPECT_EQ(text.GetDirectory(), "");
}

TEST_F(OpenDialogTest, CancelOpensNothing) {
    // An empty optional is a cancel: nothing opens and no message box is shown.
    Manager().SetOpenDialogRunner([](QFileDialog&) { return std::optional<TOpenChoice>(); });
    EXPECT_EQ(Manager().FileOpen(), nullptr);
    EXPECT_TRUE(Manager().GetDocuments().empty());
    EXPECT_TRUE(boxes.calls.empty());
}

}  // namespace

namespace {

// The names a proxy over a loaded folder lets through, sorted.
std::vector<std::string> shown_names(TPatternFilterProxy& proxy, QFileSystemModel& files,
                                     const QString& folder) {
    // The folder's source index has to be mapped through the proxy, because rows are counted and
    // read on the proxy side.
    const QModelIndex root = proxy.mapFromSource(files.index(folder));
    std::vector<std::string> names;
    for (int row = 0; row < proxy.rowCount(root); ++row)
        names.push_back(proxy.index(row, 0, root).data().toString().toStdString());
    // The model's row order is not fixed, so the names are sorted. Byte order puts uppercase
    // first, which is why "SUB.DIR" comes before "b.txt".
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PatternFilterProxy, ShowsFoldersAndTheNamesThePatternsMatch) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pattern-proxy-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "SUB.DIR");
    for (const char* name : {"README", "A.TXT", "b.txt", "A.B.TXT", "C.DOC", "D.ARC"})
        std::ofstream(folder / name) << "x";
    QFileSystemModel files;
    bool loaded = false;
    // QFileSystemModel reads folders in the background. The test pumps events in 50 ms slices, for
    // up to 5000 ms, until directoryLoaded reports that the rows exist.
    QObject::connect(&files, &QFileSystemModel::directoryLoaded, [&] { loaded = true; });
    const QString root = QString::fromStdString(folder.string());
    files.setRootPath(root);
    QElapsedTimer waited;
    waited.start();
    while (!loaded && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(loaded);
    TPatternFilterProxy proxy;
    proxy.setSourceModel(&files);
    struct Case {
        const char* patterns;
        std::vector<std::string> shown;
    };
    // Folders pass every pattern set, even the empty one. Matching ignores case, so "*.TXT" takes
    // b.txt. "*.*" takes README but rejects A.B.TXT, and "?.ARC" needs exactly one character
    // before the extension.
    const Case cases[] = {
        {"*.TXT;*.DOC", {"A.TXT", "C.DOC", "SUB.DIR", "b.txt"}},
        {"*.*", {"A.TXT", "C.DOC", "D.ARC", "README", "SUB.DIR", "b.txt"}},  // not A.B.TXT
        {"?.ARC", {"D.ARC", "SUB.DIR"}},
        {"", {"SUB.DIR"}},  // an empty filter matches no file
    };
    for (const Case& c : cases) {
        // The same proxy is reused, and each SetPatterns call replaces the previous patterns
        // rather than adding to them.
        proxy.SetPatterns(c.patterns);
        EXPECT_EQ(shown_names(proxy, files, root), c.shown) << c.patterns;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
