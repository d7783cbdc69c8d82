/*
 * Keeps the list of document templates and the top-level documents built from them, and routes the
 * File commands to them. A template belongs to one manager at a time, and documents join through
 * AddDocument when a template creates them and leave through RemoveDocument when they are deleted.
 * OpenChoice rejects a path that is already open, remembers the template and lets it create the
 * document. FileClose asks the document, closes it and destroys it. The current document is the
 * one behind the view that the active_view_ callback returns, and new and closed views are passed
 * on to the application when one is set.
 */
#include "platform/framework/doc_manager.h"

#include <algorithm>

#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/template_match.h"
#include "platform/framework/view.h"

// With AdoptRegistered, every template already in the registry attaches here, leaving any other
// manager it belonged to.
TDocManager::TDocManager(Templates adopt) {
    if (adopt == Templates::AdoptRegistered)
        for (TDocTemplate* tpl : TDocTemplate::Registered()) AttachTemplate(*tpl);
}

TDocManager::~TDocManager() {
    // Set first so that views closed while the documents go are not reported to the application,
    // since PostCloseView checks it.
    destroying_ = true;
    while (!documents_.empty()) TDocument::Destroy(documents_.back());
    // Clearing each template's back pointer keeps its later destructor from calling DetachTemplate
    // on this destroyed manager.
    for (TDocTemplate* tpl : templates_) tpl->manager_ = nullptr;
}

void TDocManager::AttachTemplate(TDocTemplate& tpl) {
    // Attaching twice does nothing, so the list holds each template once.
    if (std::find(templates_.begin(), templates_.end(), &tpl) != templates_.end()) return;
    // The old manager drops the template first, which also clears it there as the remembered
    // template.
    if (tpl.manager_ && tpl.manager_ != this) tpl.manager_->DetachTemplate(tpl);
    tpl.manager_ = this;
    templates_.push_back(&tpl);
}

void TDocManager::DetachTemplate(TDocTemplate& tpl) {
    // Also reached from the template's destructor; erase does nothing when the template is not
    // listed.
    std::erase(templates_, &tpl);
    if (tpl.manager_ == this) tpl.manager_ = nullptr;
    // Keeps GetRememberedTemplate from returning a template that is being detached, possibly by
    // its own destructor.
    if (remembered_ == &tpl) remembered_ = nullptr;
}

void TDocManager::AddDocument(TDocument* doc) {
    // CreateDoc adds only documents without a parent; children reach the manager through their
    // parent.
    doc->SetManager(this);
    documents_.push_back(doc);
}

void TDocManager::RemoveDocument(TDocument* doc) { std::erase(documents_, doc); }

TDocument* TDocManager::FindDocument(const char* path) const {
    if (!path) return nullptr;
    // Exact string match; a document with this path that is closed and has no counted streams does
    // not count.
    for (TDocument* doc : documents_)
        if (doc->GetDocPath() == path && doc->IsOpen()) return doc;
    return nullptr;
}

// Without the callback there is no current view, so Close and Save find no document and do
// nothing.
TView* TDocManager::GetCurrentView() const { return active_view_ ? active_view_() : nullptr; }

TDocument* TDocManager::GetCurrentDoc() const {
    TView* view = GetCurrentView();
    return view ? &view->GetDocument() : nullptr;
}

TDocTemplate* TDocManager::MatchTemplate(const char* path) { return MatchTemplateDefault(path); }

TDocTemplate* TDocManager::MatchTemplateDefault(const char* path) {
    // A null path or a path already open matches no template, so no second copy is opened.
    if (!path || FindDocument(path)) return nullptr;
    return MatchTemplateByFilter(templates_, path);
}

// True exactly when FileNew would find a template, that is, one neither read-only nor hidden.
bool TDocManager::CanCreateNew() const {
    return std::any_of(templates_.begin(), templates_.end(), [](const TDocTemplate* tpl) {
        return !tpl->IsFlagSet(dtReadOnly) && !tpl->IsFlagSet(dtHidden);
    });
}

// Takes the first such template in attach order; CreateDoc with a null path gives the document an
// untitled title through SetDocPath.
TDocument* TDocManager::FileNew() {
    for (TDocTemplate* tpl : templates_)
        if (!tpl->IsFlagSet(dtReadOnly) && !tpl->IsFlagSet(dtHidden))
            return tpl->CreateDoc(nullptr, nullptr);
    return nullptr;
}

bool TDocManager::FileClose(TDocument& doc) {
    // A refusal returns false silently, while a failed Close shows IDS_UNABLECLOSE; in both cases
    // the document stays.
    if (!doc.CanClose()) return false;
    if (!doc.Close()) {
        doc.PostError(IDS_UNABLECLOSE);
        return false;
    }
    TDocument::Destroy(&doc);
    return true;
}

TDocument* TDocManager::OpenChoice(const TOpenChoice& choice) {
    // Needs both a template and a non-empty path.
    if (!choice.tpl || choice.path.empty()) return nullptr;
    if (TDocument* open = FindDocument(choice.path.c_str())) {
        open->PostError(IDS_DUPLICATEDOC);
        return nullptr;
    }
    // Remembered before creation, so it is offered next time even if the open fails.
    remembered_ = choice.tpl;
    if (choice.tpl->IsFlagSet(dtUpdateDir)) {
        // Only '/' separates here: "/home/u/a.txt" sets "/home/u/" with its slash, while "a.txt"
        // sets ".".
        const std::size_t slash = choice.path.find_last_of('/');
        choice.tpl->SetDirectory(slash == std::string::npos ? std::string(".")
                                                            : choice.path.substr(0, slash + 1));
    }
    return choice.tpl->CreateDoc(choice.path.c_str(), nullptr);
}

// Falls back to the first template that is not hidden; null when all are hidden or none is
// attached.
TDocTemplate* TDocManager::GetRememberedTemplate() const {
    if (remembered_) return remembered_;
    for (TDocTemplate* tpl : templates_)
        if (!tpl->IsFlagSet(dtHidden)) return tpl;
    return nullptr;
}

// True marks the id as handled even when nothing was done, such as no current document or nothing
// dirty; false leaves it to others.
bool TDocManager::EvCommand(unsigned id) {
    switch (id) {
        case CM_FILENEW: FileNew(); return true;
        case CM_FILEOPEN: FileOpen(); return true;
        case CM_FILECLOSE:
            if (TDocument* doc = GetCurrentDoc()) FileClose(*doc);
            return true;
        case CM_FILESAVE:
            if (TDocument* doc = GetCurrentDoc(); doc && doc->IsDirty()) doc->Commit();
            return true;
        default: return false;
    }
}

bool TDocManager::EvCommandEnable(TCommandEnabler& ce) {
    switch (ce.GetId()) {
        case CM_FILENEW: ce.Enable(!templates_.empty()); return true;
        case CM_FILEOPEN: ce.Enable(!templates_.empty()); return true;
        case CM_FILECLOSE: ce.Enable(GetCurrentDoc() != nullptr); return true;
        case CM_FILESAVE: {
            TDocument* doc = GetCurrentDoc();
            ce.Enable(doc && doc->IsDirty());
            return true;
        }
        // Save As is always disabled.
        case CM_FILESAVEAS: ce.Enable(false); return true;
        default: return false;
    }
}

void TDocManager::PostNewView(TView& view) {
    if (app_) app_->EvNewView(view);
}

void TDocManager::PostCloseView(TView& view) {
    // Skipped while the manager destroys its documents.
    if (app_ && !destroying_) app_->EvCloseView(view);
}

QWidget* TDocManager::MainWindow() const { return app_ ? app_->GetMainWindow() : nullptr; }
