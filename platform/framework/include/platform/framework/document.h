#pragma once
// A document: data with a path and a title, opened and closed, read through
// input streams, shown by views. A document knows no widgets. It may have a
// parent document (a member opened from an archive list) and owns its child
// documents; top-level documents are owned by the document manager.
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/api.h"
#include "platform/framework/event_handler.h"
#include "platform/framework/in_stream.h"
#include "platform/msgbox.h"

class TDocManager;
class TDocTemplate;
class TView;

class FRAMEWORK_API TDocument : public TEventHandler {
public:
    // A child of `parent` when given (the parent then owns it).
    explicit TDocument(TDocument* parent = nullptr);
    // Deletes the child documents first, then the views.
    ~TDocument() override;
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;

    // Deletes `doc` the way the framework does: its children first, then its
    // views, then the document itself, which leaves its parent's or
    // manager's list. Prefer this to `delete`, which can only reach the
    // children and views after the document's own class is gone.
    static void Destroy(TDocument* doc);

    // ---- Path and title
    const std::string& GetDocPath() const { return path_; }
    // Sets the path and gives the default title: the path's file title, or
    // "Document" (string 32503) and a running number when it has none.
    virtual bool SetDocPath(const char* path);
    const std::string& GetTitle() const { return title_; }
    // Sets the title and tells every view (TView::SetDocTitle).
    virtual void SetTitle(const char* title);

    // ---- Life cycle; the viewer's documents override these
    // Opens the document for reading. `path` nullptr means the document's path.
    // Default: marks the document open and returns true.
    virtual bool Open(int mode, const char* path = nullptr);
    // Closes the child documents first, then this one. False when a child
    // or this document refuses. Default (for this one): marks it closed.
    virtual bool Close();
    // Open while Open succeeded and Close has not run, or while a stream lives.
    virtual bool IsOpen() const;
    // Asks the child documents first, then this one (default: true).
    virtual bool CanClose();
    // Whether the document has unsaved changes (default: false).
    virtual bool IsDirty() const { return false; }
    // Writes unsaved changes (File Save). Default: nothing to write, false.
    virtual bool Commit() { return false; }
    // A new input stream over the document's bytes, owned by the caller, or
    // nullptr when there is nothing to read. Default: nullptr.
    virtual std::unique_ptr<TInStream> InStream(int mode);

    // ---- Errors
    // Shows string `string_id` in a message box owned by the main window,
    // captioned with this document's title. Returns the box's answer.
    int PostError(unsigned string_id, UINT style = MB_OK);

    // ---- Relations
    TDocument* GetParentDoc() const { return parent_; }
    const std::vector<TDocument*>& GetChildDocs() const { return children_; }
    const std::vector<TView*>& GetViews() const { return views_; }
    // 1-based position of `view` among this document's views (0 if absent).
    int GetViewIndex(const TView& view) const;
    TDocTemplate* GetTemplate() const { return template_; }
    // The manager of the document's template (for a child: its parent's).
    TDocManager* GetDocManager() const;
    bool HasOpenStreams() const { return stream_count_ > 0; }

private:
    friend class TDocTemplate;
    friend class TDocManager;
    friend class TView;
    friend class TInStream;

    void AttachView(TView* view);
    void DetachView(TView* view);  // may delete the document (auto-delete)
    void SetTemplate(TDocTemplate* tpl) { template_ = tpl; }
    void SetManager(TDocManager* manager) { manager_ = manager; }
    void RemoveChild(TDocument* child);
    void DestroyChildren();
    void DestroyViews();

    TDocument* parent_;
    TDocManager* manager_ = nullptr;
    TDocTemplate* template_ = nullptr;
    std::vector<TDocument*> children_;
    std::vector<TView*> views_;
    std::string path_;
    std::string title_;
    int stream_count_ = 0;
    bool open_ = false;
    bool destroying_ = false;
    bool creating_view_ = false;  // a failed first view must not auto-delete
};

// The default title of a path: its file title, or "" when it has none.
FRAMEWORK_API std::string FileTitleOf(const std::string& path);
