#pragma once
// The text window: the framework's read-only edit view with the viewer's
// fixed-pitch font, its Edit and Search menus and a limit of 30000 bytes.
// Text files and text members of archives are shown in it.
#include <cstddef>

#include "platform/framework/edit_view.h"

class tolvaneEditView : public TEditView {
public:
    // The menu whose Edit and Search popups replace the frame's while a
    // text window is active.
    static constexpr unsigned kMenuId = 32581;
    // Only the start of a long file is shown.
    static constexpr std::size_t kLoadLimit = 30000;
    // Height of the font in pixels.
    static constexpr int kFontPixelSize = 12;

    explicit tolvaneEditView(TDocument& doc);

    const char* GetViewName() const override { return "Edit View"; }

    // The font the view gives its control: "Courier New", 12 pixels high,
    // normal weight.
    static QFont TextFont();
};
