#include "platform/framework/doc_template.h"

#include <algorithm>
#include <memory>
#include <new>

#include "platform/framework/doc_manager.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/in_stream.h"
#include "platform/framework/view.h"

namespace {

// Templates are built during static initialisation, before any manager
// exists; the registry is a function-local static so that it is ready for
// the first of them whatever the order of initialisation.
std::vector<TDocTemplate*>& Registry() {
    static std::vector<TDocTemplate*> registry;
    return registry;
}

}  // namespace

TDocTemplate::TDocTemplate(std::string description, std::string filter, std::string directory,
                           std::string default_ext, unsigned flags)
    : description_(std::move(description)),
      filter_(std::move(filter)),
      directory_(std::move(directory)),
      default_ext_(std::move(default_ext)),
      flags_(flags) {
    Registry().push_back(this);
}

TDocTemplate::~TDocTemplate() {
    if (manager_) manager_->DetachTemplate(*this);
    std::erase(Registry(), this);
}

const std::vector<TDocTemplate*>& TDocTemplate::Registered() { return Registry(); }

TDocument* TDocTemplate::CreateDoc(const char* path, TDocument* parent) {
    TDocument* doc = ConstructDoc(parent);
    doc->SetTemplate(this);
    if (!parent && manager_) manager_->AddDocument(doc);
    doc->SetDocPath(path);
    if (!doc->Open(ofRead, path)) {
        doc->PostError(IDS_UNABLEOPEN);
        TDocument::Destroy(doc);
        return nullptr;
    }
    if (!CreateView(*doc)) {
        doc->Close();
        TDocument::Destroy(doc);
        return nullptr;
    }
    return doc;
}

TView* TDocTemplate::CreateView(TDocument& doc) {
    // While the view is being made, a view that goes again (a failed one, or
    // the base of one whose construction threw) must not take an auto-delete
    // document with it: the caller decides what happens to the document.
    const bool was_creating = doc.creating_view_;
    doc.creating_view_ = true;
    std::unique_ptr<TView> view;
    bool no_memory = false;
    try {
        view.reset(ConstructView(doc));
        no_memory = !view;
        // A view that fails to initialise reports its own reason.
        if (view && !view->Initialize()) view.reset();
    } catch (const std::bad_alloc&) {
        view.reset();
        no_memory = true;
    }
    doc.creating_view_ = was_creating;
    if (!view) {
        if (no_memory) doc.PostError(IDS_NOMEMORYFORVIEW);
        return nullptr;
    }
    TView* made = view.release();
    if (TDocManager* manager = doc.GetDocManager()) manager->PostNewView(*made);
    doc.SetTitle(doc.GetTitle().c_str());  // titles the new window
    return made;
}
