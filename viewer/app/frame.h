#pragma once
// The viewer's main frame: the framework's decorated MDI frame, which opens
// the command line's files once its child windows exist. The palette
// notifications the framework's frame raises and passes to every view are
// what the picture windows act on.
#include "platform/framework/decorated_mdi_frame.h"

class tolvaneApp;

class TTolvaneDecoratedMDIFrame : public TDecoratedMDIFrame {
    Q_OBJECT
public:
    TTolvaneDecoratedMDIFrame(tolvaneApp& app, TMDIClient* client);

    // Offers every command-line file, first to last, to the routing; a file
    // with a template becomes a top-level document, others are skipped.
    void SetupWindow() override;

private:
    tolvaneApp& app_;
};
