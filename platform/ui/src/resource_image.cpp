// Images of resource tables decoded by Qt.
#include "platform/ui/resource_image.h"

#include <limits>

namespace platform::ui {

QPixmap resource_pixmap(const ImageResource* image) {
    QPixmap pixmap;
    // A null image or data pointer, or a size beyond int range, leaves the pixmap null.
    if (image && image->data &&
        image->size <= static_cast<std::size_t>(std::numeric_limits<int>::max()))
        pixmap.loadFromData(image->data, static_cast<uint>(image->size));
    return pixmap;
}

QCursor resource_cursor(const ImageResource* image) {
    const QPixmap pixmap = resource_pixmap(image);
    // An image that fails to load falls back to the arrow cursor, so the hotspot is read only once
    // the pixmap exists.
    if (pixmap.isNull()) return QCursor(Qt::ArrowCursor);
    return QCursor(pixmap, image->hotspot_x, image->hotspot_y);
}

IconLookup icon_lookup(const Resources& resources) {
    // Resources are captured by reference, so the lookup must not outlive them.
    return
        [&resources](unsigned id) { return resource_pixmap(resources.image(ImageKind::Icon, id)); };
}

}  // namespace platform::ui
