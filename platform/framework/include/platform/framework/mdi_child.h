#pragma once
// An MDI child window around a view's window. Closing it deletes the view
// (an auto-delete document goes with its last view); deleting the view
// closes it.
#include <QMdiSubWindow>
#include <QPointer>

#include "platform/framework/api.h"

class TMDIClient;
class TView;

class FRAMEWORK_API TMDIChild : public QMdiSubWindow {
    Q_OBJECT
public:
    // Takes in the view's window and adds itself to `client` (not yet shown).
    TMDIChild(TMDIClient& client, TView& view);
    ~TMDIChild() override;

    // The view, or nullptr once it is gone.
    TView* GetView() const { return view_; }

    // Sizes the child around the view's preferred width and height plus the
    // frame's margins; a dimension without preference keeps its size.
    void SizeToView();

    // Sets the child's icon from icon resource `id` of the application.
    void SetIconResource(unsigned id);

    // Called by the view when it is deleted elsewhere (File Close).
    void ViewGone();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The first show: the client has placed the child by then, and the
    // child is moved (and, if it must, shrunk) to lie inside the client.
    void showEvent(QShowEvent* event) override;

private:
    void KeepInsideClient();

    TView* view_;
    bool placed_ = false;
};
