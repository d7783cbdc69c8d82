#pragma once
// Dialogs from resource tables. Positions and sizes are in dialog units: a
// horizontal unit is a quarter of the dialog font's average character width,
// a vertical unit an eighth of its height. Each control with an id is named
// "ctl<id>" (dialog_control finds it); texts are shown as UTF-8. Button 1
// accepts the dialog and button 2 rejects it; other buttons are for the
// caller to connect.
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/resource_table.h"
#include "platform/ui/api.h"
#include "platform/ui/resource_image.h"

namespace platform::ui {

// Converts dialog units to pixels for one font.
class PLATFORM_UI_API DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(double average_char_width, int char_height)
        : width_(average_char_width), height_(char_height) {}
    int x(int units) const;
    int y(int units) const;
    QRect rect(int x, int y, int width, int height) const;

private:
    double width_;
    int height_;
};

// The font a dialog resource asks for.
PLATFORM_UI_API QFont dialog_font(const DialogResource& resource);

// Gives `dialog` the resource's caption, font, size and controls. With a
// parent, the dialog stands at the resource's position in the parent.
PLATFORM_UI_API void build_dialog(QDialog& dialog, const DialogResource& resource,
                                  const IconLookup& icons);

// The name of the control with `id`: "ctl<id>".
PLATFORM_UI_API QString control_name(int id);

// The control with `id`, or nullptr.
PLATFORM_UI_API QWidget* dialog_control(const QWidget& dialog, int id);

}  // namespace platform::ui
