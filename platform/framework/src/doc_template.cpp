#include "platform/framework/doc_template.h"

#include <algorithm>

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
    TView* view = ConstructView(doc);
    if (!view) return nullptr;
    if (!view->Initialize()) {
        doc.creating_view_ = true;
        delete view;
        doc.creating_view_ = false;
        return nullptr;
    }
    if (TDocManager* manager = doc.GetDocManager()) manager->PostNewView(*view);
    doc.SetTitle(doc.GetTitle().c_str());  // titles the new window
    return view;
}
