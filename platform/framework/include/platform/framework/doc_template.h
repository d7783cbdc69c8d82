#pragma once
// A document template: one file type (description, filter, default
// extension, remembered folder, flags) that makes documents and their views.
// Templates may be built during static initialisation: each one enters a
// process-wide registry in registration order, which a document manager
// adopts when it is constructed.
#include <string>
#include <vector>

#include "platform/framework/api.h"

class TDocManager;
class TDocument;
class TView;

enum TDocTemplateFlags : unsigned {
    dtAutoDelete = 0x0001,  // the document is deleted when its last view goes
    dtAutoOpen = 0x0002,    // the document is opened right after creation
    dtUpdateDir = 0x0004,   // the open dialog remembers this type's folder
    dtReadOnly = 0x0008,    // the open dialog's read-only box starts ticked
    dtHidden = 0x0010,      // not offered and never matched
};

class FRAMEWORK_API TDocTemplate {
public:
    // Enters the registry (see Registered()).
    TDocTemplate(std::string description, std::string filter, std::string directory,
                 std::string default_ext, unsigned flags);
    // Leaves the registry and its manager.
    virtual ~TDocTemplate();
    TDocTemplate(const TDocTemplate&) = delete;
    TDocTemplate& operator=(const TDocTemplate&) = delete;

    const std::string& GetDescription() const { return description_; }
    const std::string& GetFileFilter() const { return filter_; }
    void SetFileFilter(std::string filter) { filter_ = std::move(filter); }
    const std::string& GetDirectory() const { return directory_; }
    void SetDirectory(std::string directory) { directory_ = std::move(directory); }
    const std::string& GetDefaultExt() const { return default_ext_; }
    unsigned GetFlags() const { return flags_; }
    bool IsFlagSet(unsigned flag) const { return (flags_ & flag) != 0; }
    void SetFlag(unsigned flag) { flags_ |= flag; }
    void ClearFlag(unsigned flag) { flags_ &= ~flag; }

    // A new document, child of `parent` when given. Never nullptr.
    virtual TDocument* ConstructDoc(TDocument* parent) = 0;
    // A new view of `doc`, or nullptr when none can be made.
    virtual TView* ConstructView(TDocument& doc) = 0;

    // Makes a document for `path`:
    //  1. constructed as a child of `parent` (else a top-level document of
    //     the manager); 2. path set, which gives the default title;
    //  3. opened for reading; on failure "Unable to open document." (32504)
    //     is posted and the document deleted (result nullptr);
    //  4. the view is made and initialised and announced to the application,
    //     which gives it a window (see CreateView); when it cannot be made
    //     the document is closed and deleted (result nullptr).
    TDocument* CreateDoc(const char* path, TDocument* parent = nullptr);

    // Makes, initialises and announces a view of an existing document;
    // nullptr on failure (the document stays). A view that cannot be made at
    // all (ConstructView gives none, or making or initialising it runs out
    // of memory) posts "Insufficient memory for view." (32511); a view whose
    // Initialize answers false has reported its own reason.
    TView* CreateView(TDocument& doc);

    TDocManager* GetDocManager() const { return manager_; }

    // The templates built so far and not yet destroyed, in registration order.
    static const std::vector<TDocTemplate*>& Registered();

private:
    friend class TDocManager;

    std::string description_;
    std::string filter_;
    std::string directory_;
    std::string default_ext_;
    unsigned flags_;
    TDocManager* manager_ = nullptr;
};

// A template over a document class and a view class. `Doc` is constructible
// from TDocument* (its parent) and `View` from Doc&.
template <class Doc, class View>
class TDocTemplateT : public TDocTemplate {
public:
    using TDocTemplate::TDocTemplate;

    TDocument* ConstructDoc(TDocument* parent) override { return new Doc(parent); }
    TView* ConstructView(TDocument& doc) override {
        auto* typed = dynamic_cast<Doc*>(&doc);
        return typed ? new View(*typed) : nullptr;
    }
};
