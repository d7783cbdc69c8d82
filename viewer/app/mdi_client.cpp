#include "app/mdi_client.h"

#include "app/tolvane_app.h"
#include "platform/framework/framework_ids.h"

tolvaneMDIClient::tolvaneMDIClient(tolvaneApp& app) : app_(app) {
    SetBackgroundColor(QColor(192, 192, 192));
}

bool tolvaneMDIClient::PrintCommandsAvailable() {
    // The printer object is made only when a child could be printed.
    return GetActiveChild() != nullptr && !app_.GetPrinter().SetupError();
}

bool tolvaneMDIClient::EvCommandEnable(TCommandEnabler& ce) {
    switch (ce.GetId()) {
        case CM_FILEPRINT:
        case CM_FILEPRINTERSETUP:
        case CM_FILEPRINTPREVIEW:
            // The printout, its dialogs and the preview are not built yet:
            // until they are, the commands stay off. Their state does not
            // make the printer object either, since loading the printing
            // system would slow every start for commands that are off.
            ce.Enable(false);
            return true;
        default: return TMDIClient::EvCommandEnable(ce);
    }
}
