/*
 * Main frame built with the application name and main menu; once its windows exist, SetupWindow
 * hands each command-line file to the document manager's templates.
 */
#include "app/frame.h"

#include "app/resource_ids.h"
#include "app/tolvane_app.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/doc_template.h"

TTolvaneDecoratedMDIFrame::TTolvaneDecoratedMDIFrame(tolvaneApp& app, TMDIClient* client)
    : TDecoratedMDIFrame(app, QString::fromUtf8(tolvane::kApplicationName), tolvane::kMainMenu,
                         client),
      app_(app) {}

void TTolvaneDecoratedMDIFrame::SetupWindow() {
    TDocManager* manager = app_.GetDocManager();
    // Without a document manager no file opens.
    if (!manager) return;
    // A file no template matches is skipped silently.
    for (const std::string& file : app_.CommandLineFiles())
        if (TDocTemplate* tpl = manager->MatchTemplate(file.c_str()))
            tpl->CreateDoc(file.c_str(), nullptr);
}
