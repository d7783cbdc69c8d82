#pragma once
// The archive viewer's application object: the document manager, the main
// frame with its menu, toolbar and status bar, the language module, the
// printer object and the eight wait cursors.
#include <memory>
#include <string>
#include <vector>

#include "app/printer.h"
#include "app/resource_ids.h"
#include "extract/extraction_ui.h"
#include "platform/framework/application.h"
#include "platform/language_module.h"

class QFileSystemWatcher;

class tolvaneApp : public TApplication {
public:
    // `files`: the command line's files, opened in this order once the
    // frame is set up. `resources` must outlive the application.
    tolvaneApp(platform::Resources& resources, std::vector<std::string> files);
    ~tolvaneApp() override;

    // Chooses the language module, builds and shows the frame (which opens
    // the command line's files), then watches the profile for a change of
    // the default printer.
    void InitInstance() override;
    void InitMainWindow() override;
    // Makes the program's own resources current again and frees the
    // language module.
    int TermInstance(int status) override;

    // Every view but the external viewer's gets an MDI child sized around it.
    void EvNewView(TView& view) override;

    // Help, About.
    bool EvCommand(unsigned id) override;
    bool EvCommandEnable(TCommandEnabler& ce) override;

    const std::vector<std::string>& CommandLineFiles() const { return files_; }

    // The printer object, created on first use.
    tolvane::Printer& GetPrinter();
    bool HasPrinter() const { return printer_ != nullptr; }
    // The profile changed: when its [windows] section differs from what was
    // seen before and a printer object exists, the object is replaced if it
    // no longer stands for the default printer.
    void ProfileChanged();

    // Raised while a print job or preview runs; views paint their printable
    // form only while it is above 0.
    int PrintNesting = 0;

private:
    void WatchProfile();

    std::vector<std::string> files_;
    platform::LanguageModule language_;
    std::unique_ptr<tolvane::Printer> printer_;
    std::string windows_section_;  // the [windows] section as last seen
    QFileSystemWatcher* profile_watcher_ = nullptr;
};
