#pragma once
// The resources the list window takes its texts and icons from: the running
// application's (its language module first), or the program's built-in
// English table when no application runs.
#include <QPixmap>
#include <string>

#include "platform/resource_table.h"

namespace tolvane {

const platform::Resources& ListResources();

// String `id`, or "" when neither table has it.
std::string ListString(unsigned id);

// Bitmap `id` as a pixmap; a null pixmap when there is none.
QPixmap ListBitmap(unsigned id);

}  // namespace tolvane
