/*
 * Sets up the viewer application: the document templates, the routing document manager, and the
 * decorated MDI frame with toolbar and status bar. Each windowed view gets an MDI child. The
 * application owns a printer object created lazily by GetPrinter. It watches the profile file and
 * its folder, so that a changed [windows] section can lead ProfileChanged to rebuild that printer
 * when its names no longer match the device entry.
 */
#include "app/tolvane_app.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

#include "about/about_dialog.h"
#include "app/frame.h"
#include "app/mdi_child.h"
#include "app/mdi_client.h"
#include "docmanager/doc_manager.h"
#include "docmanager/templates.h"
#include "extract/member_folder.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/view.h"
#include "platform/key_file.h"
#include "platform/profile.h"

namespace {

// The name of the view that hands its document to another program; it has
// no window and so gets no child.
constexpr const char* kExternalViewName = "TLZHRegView";

// The toolbar, left to right; 0 is a separator.
const std::vector<unsigned> kToolbar{CM_FILENEW,
                                     CM_FILEOPEN,
                                     CM_FILESAVE,
                                     0,
                                     CM_EDITCUT,
                                     CM_EDITCOPY,
                                     CM_EDITPASTE,
                                     0,
                                     CM_EDITUNDO,
                                     0,
                                     CM_EDITFIND,
                                     CM_EDITFINDNEXT,
                                     0,
                                     CM_FILEPRINT,
                                     CM_FILEPRINTPREVIEW};

// Compares ASCII letters without regard to case, after checking lengths. The cast to unsigned char
// keeps tolower defined for bytes above 127.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The profile's [windows] section as one text, to see whether it changed.
std::string windows_section_text() {
    const std::optional<platform::KeyFile> file = platform::read_key_file(platform::profile_path());
    // A missing or unreadable profile gives an empty text, so its disappearance counts as a change
    // from a non-empty section.
    if (!file) return {};
    std::string text;
    for (const auto& [group_name, group] : file->groups) {
        // Every group named "windows" in any case contributes: "Windows" and "WINDOWS" both count.
        if (!same_name(group_name, "windows")) continue;
        // Each key and value is joined as a key=value line, so a changed key or value yields a
        // different text.
        for (const auto& [key, value] : group) text += key + '=' + value + '\n';
    }
    return text;
}

}  // namespace

tolvaneApp::tolvaneApp(platform::Resources& resources, std::vector<std::string> files)
    : TApplication(tolvane::kApplicationName, resources), files_(std::move(files)) {
    // Called before the document manager is made; the returned array is not used here.
    tolvane::document_templates();
    SetDocManager(std::make_unique<TTolvaneDocManager>());
}

tolvaneApp::~tolvaneApp() = default;

void tolvaneApp::InitInstance() {
    // Copies of members left by runs that ended abnormally.
    tolvane::RemoveAbandonedMemberFolders();
    language_ = platform::LanguageModule::for_environment();
    // The language table is installed only when the module has one; otherwise the program's own
    // resources stay current.
    if (language_.table()) GetResources().set_language(language_.table());
    TApplication::InitInstance();
    // The extraction UI gets the frame and its status bar only after the framework's InitInstance
    // has built the main window.
    if (TDecoratedMDIFrame* frame = GetMainWindow())
        tolvane::SetExtractionUi({frame, frame->GetStatusBar(), {}, &GetResources()});
    // Watching starts last, once the main window exists to parent the watcher.
    WatchProfile();
}

void tolvaneApp::InitMainWindow() {
    // The client is given this application so that its print commands reach the printer object and
    // PrintNesting.
    auto* frame = new TTolvaneDecoratedMDIFrame(*this, new tolvaneMDIClient(*this));
    frame->SetIconResource(tolvane::kFrameIcon);
    frame->SetAccelerators(tolvane::kMainAccelerators);
    frame->InsertControlBar(kToolbar);
    frame->InsertStatusBar();
    SetMainWindow(frame);
}

int tolvaneApp::TermInstance(int status) {
    // The table is unset before the module is replaced, so the resources never refer to a table
    // that is being freed.
    GetResources().set_language(nullptr);
    language_ = platform::LanguageModule();
    return TApplication::TermInstance(status);
}

void tolvaneApp::EvNewView(TView& view) {
    TDecoratedMDIFrame* frame = GetMainWindow();
    if (!frame || !frame->GetClientWindow()) return;
    // The external viewer's view, and any view without a window, get no child; the external one
    // starts its program at construction instead.
    if (std::string_view(view.GetViewName()) == kExternalViewName || !view.GetWindow()) return;
    auto* child = new tolvaneMDIChild(*frame->GetClientWindow(), view);
    child->show();
}

bool tolvaneApp::EvCommand(unsigned id) {
    // Only About is handled here; every other id goes to the framework.
    if (id != tolvane::kCmAbout) return TApplication::EvCommand(id);
    tolvaneAboutDlg about(GetMainWindow(), GetResources());
    about.exec();
    return true;
}

bool tolvaneApp::EvCommandEnable(TCommandEnabler& ce) {
    if (ce.GetId() != tolvane::kCmAbout) return TApplication::EvCommandEnable(ce);
    ce.Enable(true);
    return true;
}

tolvane::Printer& tolvaneApp::GetPrinter() {
    if (!printer_)
        printer_ = std::make_unique<tolvane::Printer>(platform::profile_value("windows", "device"));
    return *printer_;
}

void tolvaneApp::WatchProfile() {
    windows_section_ = windows_section_text();
    profile_watcher_ = new QFileSystemWatcher(GetMainWindow());
    const QString path = QString::fromStdString(platform::profile_path());
    // The folder is watched too, so that a profile made or replaced later
    // (editors write a new file and rename it) is seen.
    profile_watcher_->addPath(QFileInfo(path).absolutePath());
    // The file itself is watched only when it exists, since the watcher cannot watch a missing
    // path.
    if (QFileInfo::exists(path)) profile_watcher_->addPath(path);
    const auto changed = [this, path] {
        // A file replaced by renaming can drop out of the watch list. It is added again whenever
        // it exists and is no longer watched.
        if (QFileInfo::exists(path) && !profile_watcher_->files().contains(path))
            profile_watcher_->addPath(path);
        ProfileChanged();
    };
    QObject::connect(profile_watcher_, &QFileSystemWatcher::fileChanged, changed);
    QObject::connect(profile_watcher_, &QFileSystemWatcher::directoryChanged, changed);
}

void tolvaneApp::ProfileChanged() {
    // Folder events fire for any file there, so the section text is compared and unrelated changes
    // end here.
    std::string section = windows_section_text();
    if (section == windows_section_) return;
    windows_section_ = std::move(section);
    // Without a printer object there is nothing to replace; GetPrinter reads the current entry
    // when first asked.
    if (!printer_) return;
    const std::optional<std::string> device = platform::profile_value("windows", "device");
    // Example: entry "PDF,drv,LPT1" against names "PDF", "", "" differs in driver, so a new object
    // is made for that entry.
    if (tolvane::printer_needs_replacing(device, printer_->SetupError(), printer_->Names()))
        printer_ = std::make_unique<tolvane::Printer>(device);
}
