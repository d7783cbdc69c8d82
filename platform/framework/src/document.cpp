/*
 * Holds a document's path, title and open state, together with the child documents and views it
 * owns. Destroy and the destructor both remove children and views before the object goes, then
 * unlink it from its parent or, for a top-level document, from its manager. The title is pushed to
 * every view, each numbered when there are several. The last view detaching from a document whose
 * template has dtAutoDelete closes and destroys it. Errors are shown in a message box owned by the
 * application's main window.
 */
#include "platform/framework/document.h"

#include <algorithm>

#include "framework_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/view.h"
#include "platform/msgbox.h"
#include "platform/ui/window_handle.h"

namespace {

// Numbers of default titles for documents that belong to no manager.
int next_unmanaged_untitled = 0;

}  // namespace

// Keeps what follows the last '/' or '\\': "C:\\docs\\a.txt" gives "a.txt", while "dir/" gives "",
// which SetDocPath treats as untitled.
std::string FileTitleOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A child registers with its parent and takes the parent's manager, but only top-level documents
// enter the manager's list.
TDocument::TDocument(TDocument* parent) : parent_(parent) {
    if (parent_) {
        parent_->children_.push_back(this);
        manager_ = parent_->GetDocManager();
    }
}

TDocument::~TDocument() {
    // Set before children and views go, so detaches made meanwhile neither auto-delete nor retitle
    // this document, and Destroy ignores it.
    destroying_ = true;
    DestroyChildren();
    DestroyViews();
    if (parent_) parent_->RemoveChild(this);
    if (manager_ && !parent_) manager_->RemoveDocument(this);
}

void TDocument::Destroy(TDocument* doc) {
    // A second call, from a view's detach or a parent's loop, returns at once, so each document is
    // deleted once.
    if (!doc || doc->destroying_) return;
    doc->destroying_ = true;
    doc->DestroyChildren();
    doc->DestroyViews();  // views may use the parts of the document's own class
    delete doc;
}

// Each child's destructor calls RemoveChild on this document, so the vector shrinks and the loop
// ends.
void TDocument::DestroyChildren() {
    while (!children_.empty()) Destroy(children_.back());
}

void TDocument::DestroyViews() {
    while (!views_.empty()) delete views_.back();
}

void TDocument::RemoveChild(TDocument* child) { std::erase(children_, child); }

// Own manager first, then the template's, then the parent's chain; null when none has one.
TDocManager* TDocument::GetDocManager() const {
    if (manager_) return manager_;
    if (template_) return template_->GetDocManager();
    return parent_ ? parent_->GetDocManager() : nullptr;
}

// A null path is stored as empty; the result is always true.
bool TDocument::SetDocPath(const char* path) {
    path_ = path ? path : "";
    std::string title = FileTitleOf(path_);
    if (title.empty()) {
        TDocManager* manager = GetDocManager();
        // The first unmanaged untitled document gets the IDS_UNTITLED text followed by "1",
        // because the counter is pre-incremented and shared by all unmanaged documents.
        const int number = manager ? manager->NextUntitledNumber() : ++next_unmanaged_untitled;
        const TApplication* app = manager ? manager->GetApplication() : TApplication::Current();
        title = framework_detail::FrameworkString(app, IDS_UNTITLED) + std::to_string(number);
    }
    SetTitle(title.c_str());
    return true;
}

void TDocument::SetTitle(const char* title) {
    title_ = title ? title : "";
    // One view gets index 0, meaning no number; with three views, the second one gets 2.
    const bool several = views_.size() > 1;
    for (TView* view : views_) view->SetDocTitle(title_, several ? GetViewIndex(*view) : 0);
}

// Ignores mode and always succeeds; a null path keeps the current path.
bool TDocument::Open(int mode, const char* path) {
    if (path) path_ = path;
    open_ = true;
    return true;
}

bool TDocument::Close() {
    // Iterates over a copy; the first child that fails stops the close and leaves this document
    // open, while children already closed stay closed.
    for (TDocument* child : std::vector<TDocument*>(children_))
        if (!child->Close()) return false;
    open_ = false;
    return true;
}

// A document with counted streams stays open even after Close.
bool TDocument::IsOpen() const { return open_ || stream_count_ > 0; }

bool TDocument::CanClose() {
    for (TDocument* child : std::vector<TDocument*>(children_))
        if (!child->CanClose()) return false;
    return true;
}

// The base class has no stream; derived documents supply one.
std::unique_ptr<TInStream> TDocument::InStream(int mode) { return nullptr; }

int TDocument::PostError(unsigned string_id, UINT style) {
    TDocManager* manager = GetDocManager();
    // Falls back to the current application when the manager has none.
    TApplication* app =
        manager && manager->GetApplication() ? manager->GetApplication() : TApplication::Current();
    QWidget* owner = app ? app->GetMainWindow() : nullptr;
    const std::string text = framework_detail::FrameworkString(app, string_id);
    return platform::message_box(platform::ui::to_hwnd(owner), text.c_str(), title_.c_str(), style);
}

int TDocument::GetViewIndex(const TView& view) const {
    const auto it = std::find(views_.begin(), views_.end(), &view);
    // 1-based position; 0 when the view is not attached here.
    return it == views_.end() ? 0 : static_cast<int>(it - views_.begin()) + 1;
}

void TDocument::AttachView(TView* view) { views_.push_back(view); }

void TDocument::DetachView(TView* view) {
    std::erase(views_, view);
    if (TDocManager* manager = GetDocManager()) manager->PostCloseView(*view);
    // While destroying, or while CreateView is making a view, the detach ends here.
    if (destroying_ || creating_view_) return;
    if (views_.empty() && template_ && template_->IsFlagSet(dtAutoDelete)) {
        // Close's result is not checked; after Destroy(this) the object is gone, so nothing may
        // follow.
        Close();
        Destroy(this);
        return;
    }
    SetTitle(title_.c_str());  // the remaining views renumber
}
