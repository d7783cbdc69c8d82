#include "app/mdi_client.h"

#include "app/tolvane_app.h"
#include "platform/framework/framework_ids.h"

tolvaneMDIClient::tolvaneMDIClient(tolvaneApp& app) : app_(app) {
    SetBackgroundColor(QColor(192, 192, 192));
}

bool tolvaneMDIClient::PrintCommandsAvailable() {
    const bool printer_ready = !app_.GetPrinter().SetupError();
    return GetActiveChild() != nullptr && printer_ready;
}

bool tolvaneMDIClient::EvCommandEnable(TCommandEnabler& ce) {
    switch (ce.GetId()) {
        case CM_FILEPRINT:
        case CM_FILEPRINTERSETUP:
        case CM_FILEPRINTPREVIEW:
            // The printout, its dialogs and the preview are not built yet:
            // until they are, the commands stay off, but their state is
            // still asked for the way printing will ask (the printer object
            // is made here).
            PrintCommandsAvailable();
            ce.Enable(false);
            return true;
        default: return TMDIClient::EvCommandEnable(ce);
    }
}
