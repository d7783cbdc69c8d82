#pragma once
// The viewer's MDI client: the grey background, and the print commands
// Print (24337), Print Setup (24338) and Print Preview (24340), which are
// offered while a child window is active and the printer object reports no
// setup error.
#include "platform/framework/mdi_client.h"

class TView;
class tolvaneApp;

class tolvaneMDIClient : public TMDIClient {
    Q_OBJECT
public:
    explicit tolvaneMDIClient(tolvaneApp& app);

    bool EvCommand(unsigned id) override;
    bool EvCommandEnable(TCommandEnabler& ce) override;

    // Whether Print, Print Setup and Print Preview may be offered now: a
    // child is active and the printer object, made here when needed,
    // reports no setup error.
    bool PrintCommandsAvailable();

private:
    // The view of the active child, or nullptr.
    TView* ActiveView() const;
    // The print dialog, then the active child's pages to the printer.
    void Print();
    void PrintSetup();
    // The preview of the active child, until the user is done with it.
    void PrintPreview();

    tolvaneApp& app_;
};
