#pragma once
// Qt menus from menu resources. Every command item's QAction carries its
// command id (QAction::data) and shows the key text after the TAB as its
// shortcut text, without becoming a shortcut itself (the accelerator table
// holds the working keys).
#include <QString>
#include <vector>

#include "platform/framework/api.h"
#include "platform/resource_table.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// Builds the popups of `menu` (its depth-0 items) as QMenus parented to
// `parent`, in order. Depth-0 command items (a popup-only menu) are
// collected into one untitled QMenu.
FRAMEWORK_API std::vector<QMenu*> BuildMenuPopups(const platform::MenuResource& menu,
                                                  QWidget* parent);

// The command id of an action built here, or 0.
FRAMEWORK_API unsigned CommandIdOf(const QAction* action);

// "&Open...\t^O" -> "&Open..." and "^O" (the key text is shown as written).
FRAMEWORK_API QString MenuItemLabel(const char* text);
FRAMEWORK_API QString MenuItemKeyText(const char* text);

// A popup title without its mnemonic marker and case ("&Edit" -> "edit"),
// used to find the frame's popup that a view's popup replaces.
FRAMEWORK_API QString PopupKey(const QString& title);
