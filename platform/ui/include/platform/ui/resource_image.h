#pragma once
// Images from resource tables as Qt sees them: bitmaps and icons as pixmaps,
// cursors with their hot spots.
#include <QCursor>
#include <QPixmap>
#include <functional>

#include "platform/resource_table.h"
#include "platform/ui/api.h"

namespace platform::ui {

// The decoded image; a null pixmap when there is none or it cannot be read.
PLATFORM_UI_API QPixmap resource_pixmap(const ImageResource* image);

// The cursor with the image's hot spot; the arrow when there is none.
PLATFORM_UI_API QCursor resource_cursor(const ImageResource* image);

// Looks up an icon by its id; a null pixmap when there is none.
using IconLookup = std::function<QPixmap(unsigned id)>;

// Icons from `resources`, language table first. The lookup refers to
// `resources`, which must outlive it.
PLATFORM_UI_API IconLookup icon_lookup(const Resources& resources);

}  // namespace platform::ui
