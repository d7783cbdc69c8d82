#pragma once
// A view of a document. A view may have a window (list, edit and window
// views) or none (a view that hands the document to another program). It is
// a command target: the route offers a command to the active child's view
// before its document.
#include <string>

#include "platform/framework/api.h"
#include "platform/framework/event_handler.h"

class QPainter;
class QRect;
class QWidget;
class TDocument;
struct TPrintPages;

class FRAMEWORK_API TView : public TEventHandler {
public:
    // Registers the view with `doc`.
    explicit TView(TDocument& doc);
    // Leaves the document (an auto-delete document goes with its last view)
    // and deletes the view's window.
    ~TView() override;
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // The view's name, as its class knows it ("List View", ...).
    virtual const char* GetViewName() const = 0;
    // The view's window, or nullptr for a view without one. The view owns it
    // until an MDI child takes it in; the window then lives as long as the
    // child, and deleting the view deletes the child.
    virtual QWidget* GetWindow() const { return nullptr; }

    // Called once right after construction, before the view is announced.
    // False means the view cannot be created (the document is then closed
    // and deleted). Views load their document's data here. Default: true.
    virtual bool Initialize() { return true; }

    // The document's title changed. `index` is the view's 1-based position
    // among the document's views, 0 when it is the only one. Default: titles
    // the view's window (and so its MDI child) with the title, followed by
    // ":" and the index when there is one. Returns true when handled.
    virtual bool SetDocTitle(const std::string& title, int index);

    // Preferred size of the view's window in pixels; 0 means no preference.
    int GetPreferredWidth() const { return preferred_width_; }
    int GetPreferredHeight() const { return preferred_height_; }
    void SetPreferredSize(int width, int height) {
        preferred_width_ = width;
        preferred_height_ = height;
    }

    // Menu resource whose popups replace the frame's popups of the same
    // title while this view's child is active (popups the frame lacks are
    // added, see TDecoratedMDIFrame::MergedPopups); 0 for none.
    unsigned GetMenuId() const { return menu_id_; }
    void SetMenuId(unsigned menu_id) { menu_id_ = menu_id; }

    TDocument& GetDocument() const { return doc_; }

    // ---- Printing
    // The view's printable form: paints the pages from pages.first to
    // pages.last (unset: 1) into `dc`, whose coordinates are the pixels of a
    // screen window as large as the page, `page` being that window's
    // rectangle; sets pages.min and pages.max to the pages there are.
    // Default: nothing.
    virtual void PaintPrintout(QPainter& dc, const QRect& page, TPrintPages& pages) {}
    // Whether a page of `page`'s size holds at least one row of the
    // printable form. Default: true.
    virtual bool PrintoutFits(const QRect& page) const { return true; }

    // Title text for a document title and view index (see SetDocTitle).
    static std::string TitleWithIndex(const std::string& title, int index);

protected:
    // A subclass that makes its own window lets go of it here, in its
    // destructor: the MDI child showing it closes, the window is deleted.
    static void ReleaseWindow(QWidget* window);

private:
    TDocument& doc_;
    int preferred_width_ = 0;
    int preferred_height_ = 0;
    unsigned menu_id_ = 0;
};
