/*
 * Starts the desktop's program for the document's path while the view is constructed, and keeps
 * whether a program was found and started.
 */
#include "reg_view.h"

#include "platform/ui/association.h"
#include "platform/ui/launch.h"
#include "reg_document.h"

TLZHRegView::TLZHRegView(TLZHRegDocument& doc)
    : TView(doc), start_result_(StartAssociatedProgram(doc.GetDocPath())) {}

bool TLZHRegView::StartAssociatedProgram(const std::string& path) {
    const std::optional<platform::ui::Command> command = platform::ui::find_executable(path);
    return command && platform::ui::start_detached(*command);
}
