/*
 * Looks up list texts and bitmaps in the running application's resources, or in a built-in table
 * when no application runs.
 */
#include "list_resources.h"

#include "platform/framework/application.h"
#include "platform/ui/resource_image.h"
#include "tolvane32_resources.h"

namespace tolvane {

const platform::Resources& ListResources() {
    if (const TApplication* app = TApplication::Current()) return app->GetResources();
    // The static table is built only on the first call that finds no application.
    static const platform::Resources builtin(resources::tolvane32);
    return builtin;
}

std::string ListString(unsigned id) { return ListResources().string_or_empty(id); }

QPixmap ListBitmap(unsigned id) {
    return platform::ui::resource_pixmap(ListResources().image(platform::ImageKind::Bitmap, id));
}

}  // namespace tolvane
