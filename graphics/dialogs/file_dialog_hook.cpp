#include "file_dialog_hook.h"

#include <QFileDialog>
#include <QVariant>

#include "mirv32_messages.h"
#include "platform/ui/window_handle.h"
#include "save_dialog_context.h"
#include "sub_format_controls.h"

namespace mirv::dialogs {
namespace {

constexpr const char* kContextProperty = "prop";

QFileDialog* file_dialog_of(HWND dialog) {
    return dialog ? qobject_cast<QFileDialog*>(platform::ui::to_widget(dialog)) : nullptr;
}

SaveDialogContext* context_of(QFileDialog& dialog) {
    return static_cast<SaveDialogContext*>(dialog.property(kContextProperty).value<void*>());
}

LRESULT init_dialog(QFileDialog& dialog, SaveDialogContext* context) {
    if (!context) return 1;
    dialog.setProperty(kContextProperty, QVariant::fromValue(static_cast<void*>(context)));
    context->flags_before_ok = context->flags;
    add_sub_format_controls(dialog, *context);
    fill_sub_format_list(*context);
    return 1;
}

// A confirmation replaces the value of an earlier one in the same dialog
// (one declined at the overwrite question): only the last choice counts,
// and the caller's own bits stay whatever the choices were.
void confirm(SaveDialogContext& context) {
    context.flags = context.flags_before_ok | selected_sub_format_value(context);
}

void command(SaveDialogContext& context, WPARAM wParam) {
    const unsigned id = static_cast<unsigned>(wParam & 0xFFFF);
    if (id == kFileTypeListId) fill_sub_format_list(context);
    if (id == kOkButtonId) confirm(context);
}

}  // namespace

LRESULT file_dialog_hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    QFileDialog* window = file_dialog_of(dialog);
    if (!window) return 0;
    switch (message) {
        case WM_INITDIALOG:
            return init_dialog(*window, reinterpret_cast<SaveDialogContext*>(lParam));
        case WM_COMMAND:
            if (SaveDialogContext* context = context_of(*window)) command(*context, wParam);
            return 0;
        case WM_DESTROY: window->setProperty(kContextProperty, QVariant()); return 0;
        default: return 0;
    }
}

}  // namespace mirv::dialogs
