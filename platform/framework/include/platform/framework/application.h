#pragma once
// The application object: name, resources, main window and document
// manager, and the hooks the program fills in (start-up, new and closed
// views, dropped files). One application exists at a time.
#include <memory>
#include <string>

#include "platform/framework/api.h"
#include "platform/framework/event_handler.h"
#include "platform/resource_table.h"
#include "platform/ui/file_drop.h"

class QWidget;
class TDecoratedMDIFrame;
class TDocManager;
class TView;

class FRAMEWORK_API TApplication : public TEventHandler {
public:
    // `resources` must outlive the application; the program may install a
    // language table in it at any time (Resources::set_language).
    TApplication(std::string name, platform::Resources& resources);
    // Deletes the main window, then the document manager (and with it every
    // remaining document).
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The application now alive, or nullptr.
    static TApplication* Current();

    const std::string& GetName() const { return name_; }
    platform::Resources& GetResources() const { return resources_; }
    // String `id` from the resources, or `fallback` when they lack it.
    std::string LoadString(unsigned id, const char* fallback = "") const;

    TDocManager* GetDocManager() const { return doc_manager_.get(); }
    // Takes the manager and wires it to this application.
    void SetDocManager(std::unique_ptr<TDocManager> manager);

    TDecoratedMDIFrame* GetMainWindow() const { return main_window_; }
    // Takes the frame (deleted with the application) and makes it the main
    // window: its active view feeds the document manager.
    void SetMainWindow(TDecoratedMDIFrame* frame);

    // ---- Start-up and run
    // Builds the main window with SetMainWindow. Default: a frame with the
    // application's name as caption and nothing else.
    virtual void InitMainWindow();
    // InitMainWindow, then the frame's SetupWindow, then shows the frame.
    virtual void InitInstance();
    // Called when the event loop ended; returns the exit status. Default:
    // returns `status`.
    virtual int TermInstance(int status) { return status; }
    // InitInstance, the Qt event loop, TermInstance; returns the exit status.
    // Exceptions are not caught here: what escapes is the program's to show.
    virtual int Run();

    // Exit (24310) closes the main window. Programs that override these call
    // the base for commands they do not handle.
    bool EvCommand(unsigned id) override;
    bool EvCommandEnable(TCommandEnabler& ce) override;

    // ---- Hooks
    // A view was created. Default: when the main window has an MDI client
    // and the view has a window, a TMDIChild is made around it and shown.
    virtual void EvNewView(TView& view);
    // A view is going away. Default: nothing.
    virtual void EvCloseView(TView& view) {}
    // Files were dropped on the frame or its client, in the order given.
    // Default: each file goes through MatchTemplate; a file with a template
    // becomes a top-level document of it, others are skipped silently.
    virtual void EvDropFiles(const platform::ui::FileDrop& drop);

private:
    std::string name_;
    platform::Resources& resources_;
    std::unique_ptr<TDocManager> doc_manager_;
    TDecoratedMDIFrame* main_window_ = nullptr;
};
