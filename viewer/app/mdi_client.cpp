/*
 * Handles the print commands in the MDI client, each acting on the active child's view. They are
 * enabled only while a child is active and the application's printer reports no setup error. Print
 * and Print Preview raise the application's PrintNesting through a scope object for as long as the
 * job or preview runs. The scope's destructor lowers the count again when they return.
 */
#include "app/mdi_client.h"

#include <QApplication>

#include "app/tolvane_app.h"
#include "platform/framework/command_enabler.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_child.h"
#include "print/apx_printout.h"
#include "print/preview_window.h"

namespace {

// Raises the application's PrintNesting while it lives: views paint their
// printable form meanwhile.
class PrintNestingScope {
public:
    explicit PrintNestingScope(tolvaneApp& app) : app_(app) { ++app_.PrintNesting; }
    ~PrintNestingScope() { --app_.PrintNesting; }
    // Copying is deleted because each copy would lower the count once more when destroyed, leaving
    // PrintNesting below where it started.
    PrintNestingScope(const PrintNestingScope&) = delete;
    PrintNestingScope& operator=(const PrintNestingScope&) = delete;

private:
    tolvaneApp& app_;
};

}  // namespace

tolvaneMDIClient::tolvaneMDIClient(tolvaneApp& app) : app_(app) {
    SetBackgroundColor(QColor(192, 192, 192));
}

bool tolvaneMDIClient::PrintCommandsAvailable() {
    // The printer object is made only when a child could be printed.
    return GetActiveChild() != nullptr && !app_.GetPrinter().SetupError();
}

TView* tolvaneMDIClient::ActiveView() const {
    TMDIChild* child = GetActiveChild();
    return child ? child->GetView() : nullptr;
}

// Any id other than the three print commands goes to the framework's client; returning true marks
// the id as handled here.
bool tolvaneMDIClient::EvCommand(unsigned id) {
    switch (id) {
        case CM_FILEPRINT: Print(); return true;
        case CM_FILEPRINTERSETUP: PrintSetup(); return true;
        case CM_FILEPRINTPREVIEW: PrintPreview(); return true;
        default: return TMDIClient::EvCommand(id);
    }
}

bool tolvaneMDIClient::EvCommandEnable(TCommandEnabler& ce) {
    switch (ce.GetId()) {
        case CM_FILEPRINT:
        case CM_FILEPRINTERSETUP:
        case CM_FILEPRINTPREVIEW: ce.Enable(PrintCommandsAvailable()); return true;
        default: return TMDIClient::EvCommandEnable(ce);
    }
}

void tolvaneMDIClient::Print() {
    TView* view = ActiveView();
    // Without an active view there is nothing to print, and PrintNesting is left untouched.
    if (!view) return;
    tolvane::Printer& printer = app_.GetPrinter();
    APXPrintOut printout(app_, *view, std::string());
    // The scope opens after the printout is built and, as a later local, closes before the
    // printout is destroyed. Views therefore paint their printable form only around printer.Print.
    const PrintNestingScope printing(app_);
    // The print dialog belongs to whichever window is active now. When the application has no
    // active window, it falls back to the client's top-level window.
    QWidget* owner = QApplication::activeWindow();
    printer.Print(owner ? owner : window(), printout, true);
}

void tolvaneMDIClient::PrintSetup() { app_.GetPrinter().Setup(window()); }

void tolvaneMDIClient::PrintPreview() {
    TView* view = ActiveView();
    TDecoratedMDIFrame* frame = app_.GetMainWindow();
    // With no active view or no main frame there is nothing to preview, and the count is not
    // raised.
    if (!view || !frame) return;
    tolvane::Printer& printer = app_.GetPrinter();
    const PrintNestingScope previewing(app_);
    // PrintNesting stays raised for the whole of Run, since the scope outlives the preview object.
    PreviewWindow preview(app_, *frame, printer, *view);
    preview.Run();
}
