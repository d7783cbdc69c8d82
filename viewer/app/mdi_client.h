#pragma once
// The viewer's MDI client: the grey background, and the print commands,
// which are offered while a child window is active and the printer object
// reports no setup error.
#include "platform/framework/mdi_client.h"

class tolvaneApp;

class tolvaneMDIClient : public TMDIClient {
    Q_OBJECT
public:
    explicit tolvaneMDIClient(tolvaneApp& app);

    bool EvCommandEnable(TCommandEnabler& ce) override;

    // Whether Print, Print Setup and Print Preview may be offered now: a
    // child is active and the printer object, made here when needed,
    // reports no setup error.
    bool PrintCommandsAvailable();

private:
    tolvaneApp& app_;
};
