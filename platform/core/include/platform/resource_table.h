#pragma once
// The whole resource set of a program or language module: strings, menus,
// accelerator tables, images (bitmaps, icons, cursors) and dialogs, compiled
// in at build time. A language module carries a table with the same ids as
// the program's built-in one; `Resources` looks in the language table first
// and falls back to the built-in one for anything it lacks.
#include <cstddef>
#include <string>

#include "platform/api.h"
#include "platform/resources.h"

namespace platform {

// Menu items: a flat list in menu order. Depth 0 items are the titles of the
// menu bar's popups (or the items of a popup-only menu), depth 1 their items,
// and so on. A popup's items follow it directly with depth + 1.
enum MenuItemFlags : unsigned {
    MENU_POPUP = 0x01,      // opens the items that follow with depth + 1
    MENU_SEPARATOR = 0x02,  // no text, no id
    MENU_GRAYED = 0x04,     // starts disabled
};

struct MenuItem {
    unsigned id;       // command id; 0 for popups and separators
    const char* text;  // "&File", "&Open...\t^O" (the text after TAB is the key text)
    unsigned flags;    // MenuItemFlags
    unsigned depth;
};

struct MenuResource {
    unsigned id;
    const MenuItem* items;
    std::size_t count;
};

// Accelerators: keys are the Win32 virtual-key codes (VK_DELETE 0x2E,
// VK_INSERT 0x2D, VK_BACK 0x08, VK_F3 0x72, letters and digits as their
// upper-case ASCII codes); a character accelerator (ACCEL_VIRTKEY clear)
// gives the character code instead (15 is Ctrl+O).
enum AcceleratorFlags : unsigned {
    ACCEL_VIRTKEY = 0x01,
    ACCEL_SHIFT = 0x04,
    ACCEL_CONTROL = 0x08,
    ACCEL_ALT = 0x10,
};

struct AcceleratorEntry {
    unsigned flags;  // AcceleratorFlags
    unsigned key;
    unsigned command;
};

struct AcceleratorTable {
    unsigned id;
    const AcceleratorEntry* entries;
    std::size_t count;
};

// Bitmaps, icons and cursors: the bytes of a PNG or XPM file as Qt reads
// them. A cursor's hot spot is given in its pixels.
enum class ImageKind : unsigned { Bitmap, Icon, Cursor };

struct ImageResource {
    ImageKind kind;
    unsigned id;
    const unsigned char* data;
    std::size_t size;
    int hotspot_x;
    int hotspot_y;
};

// Dialogs in dialog units, controls in their tab order.
enum class ControlKind : unsigned {
    LeftText,
    CentredText,
    RightText,
    Icon,  // text is the icon's id in decimal
    PushButton,
    DefaultPushButton,
};

struct DialogControl {
    int id;  // -1 for controls without one
    ControlKind kind;
    int x, y, width, height;
    const char* text;
};

struct DialogResource {
    unsigned id;
    const char* caption;
    const char* font;
    int point_size;
    int x, y, width, height;
    const DialogControl* controls;
    std::size_t count;
};

struct ResourceTable {
    StringTable strings;
    const MenuResource* menus;  // each list sorted by id
    std::size_t menu_count;
    const AcceleratorTable* accelerators;
    std::size_t accelerator_count;
    const ImageResource* images;  // sorted by kind, then id
    std::size_t image_count;
    const DialogResource* dialogs;
    std::size_t dialog_count;
};

// The name of the function a language module exports; it returns the
// module's table: extern "C" const platform::ResourceTable* <name>(void).
inline constexpr const char* kResourceTableExport = "tolvane_resource_table";

// Lookup over a built-in table and an optional language table. Every lookup
// tries the language table first; a resource it lacks comes from the built-in
// one, silently.
class PLATFORM_API Resources {
public:
    explicit Resources(const ResourceTable& builtin);

    // Installs (or, with nullptr, removes) the language table.
    void set_language(const ResourceTable* language);
    bool has_language() const { return language_ != nullptr; }

    // Nullptr / empty when neither table has the resource.
    const char* string(unsigned id) const;
    std::string string_or_empty(unsigned id) const;
    const MenuResource* menu(unsigned id) const;
    const AcceleratorTable* accelerators(unsigned id) const;
    const ImageResource* image(ImageKind kind, unsigned id) const;
    const DialogResource* dialog(unsigned id) const;

    // The built-in table alone, for texts that must never come from a
    // language module.
    const ResourceTable& builtin() const { return builtin_; }

private:
    const ResourceTable& builtin_;
    const ResourceTable* language_ = nullptr;
};

}  // namespace platform
