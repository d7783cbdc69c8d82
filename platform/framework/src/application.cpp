/*
 * The application object holds the name, the resources, the document manager and the main frame.
 * It runs the Qt event loop between InitInstance and TermInstance, and it handles the exit
 * command, new views and file drops. The most recently constructed instance is the one Current
 * returns until it is destroyed.
 */
#include "platform/framework/application.h"

#include <QApplication>

#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/view.h"

namespace {

// The application now alive: documents post their errors to its main window.
TApplication* current_application = nullptr;

}  // namespace

TApplication::TApplication(std::string name, platform::Resources& resources)
    : name_(std::move(name)), resources_(resources) {
    // A later application replaces this one as Current. The destructor clears Current only while
    // it still points here.
    current_application = this;
}

TApplication::~TApplication() {
    // The documents go before the window: their views release windows that
    // the frame's children still show.
    if (doc_manager_) doc_manager_.reset();
    delete main_window_;
    main_window_ = nullptr;
    if (current_application == this) current_application = nullptr;
}

TApplication* TApplication::Current() { return current_application; }

std::string TApplication::LoadString(unsigned id, const char* fallback) const {
    const char* text = resources_.string(id);
    // The fallback is used when the resources have no string for `id`. It must not be null,
    // because it is turned into a std::string.
    return text ? text : fallback;
}

void TApplication::SetDocManager(std::unique_ptr<TDocManager> manager) {
    doc_manager_ = std::move(manager);
    // A null manager only drops the previous one.
    if (!doc_manager_) return;
    doc_manager_->SetApplication(this);
    // The lambda reads main_window_ at each call, so it follows a frame set or replaced later and
    // answers nullptr while there is none.
    doc_manager_->SetActiveViewSource(
        [this]() -> TView* { return main_window_ ? main_window_->GetActiveView() : nullptr; });
}

void TApplication::SetMainWindow(TDecoratedMDIFrame* frame) {
    // Setting the frame it already holds must not delete that frame.
    if (main_window_ == frame) return;
    delete main_window_;
    main_window_ = frame;
}

void TApplication::InitMainWindow() {
    // Menu id 0 makes BuildMenuBar return early, so this default frame has no menu popups.
    SetMainWindow(new TDecoratedMDIFrame(*this, QString::fromStdString(name_), 0, new TMDIClient));
}

void TApplication::InitInstance() {
    InitMainWindow();
    // An overriding InitMainWindow may leave no frame; then nothing is set up or shown.
    if (!main_window_) return;
    main_window_->SetupWindow();
    main_window_->show();
}

int TApplication::Run() {
    InitInstance();
    const int status = QApplication::exec();
    // TermInstance receives the event loop's exit status, and its result is what Run returns.
    return TermInstance(status);
}

bool TApplication::EvCommand(unsigned id) {
    if (id != CM_EXIT) return false;
    // The command counts as handled even when there is no frame to close.
    if (main_window_) main_window_->close();
    return true;
}

bool TApplication::EvCommandEnable(TCommandEnabler& ce) {
    if (ce.GetId() != CM_EXIT) return false;
    ce.Enable(true);
    return true;
}

void TApplication::EvNewView(TView& view) {
    // Views without a window, and views arriving before a frame with a client exists, get no MDI
    // child.
    if (!main_window_ || !main_window_->GetClientWindow() || !view.GetWindow()) return;
    auto* child = new TMDIChild(*main_window_->GetClientWindow(), view);
    child->show();
}

void TApplication::EvDropFiles(const platform::ui::FileDrop& drop) {
    if (!doc_manager_) return;
    // Each dropped path is matched on its own; paths that no template matches are skipped.
    for (const std::string& path : drop.paths) {
        if (TDocTemplate* tpl = doc_manager_->MatchTemplate(path.c_str()))
            tpl->CreateDoc(path.c_str(), nullptr);
    }
}
