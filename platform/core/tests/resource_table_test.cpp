/*
 * Tests `Resources`, which wraps a built-in `ResourceTable` and an optional language table. Each
 * lookup (string, menu, accelerators, image, dialog) tries the language table first and falls back
 * to the built-in one. `set_language(nullptr)` returns to the built-in table alone. The tables are
 * static arrays given with their counts, and ids missing in both tables yield nullptr.
 */
#include "platform/resource_table.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Two small tables: the language one has some of the built-in ids and one
// of its own.
const StringResource kBuiltinStrings[] = {{1, "one"}, {2, "two"}, {5, "five"}};
const StringResource kLanguageStrings[] = {{2, "zwei"}, {7, "sieben"}};
const MenuItem kItems[] = {{0, "&File", MENU_POPUP, 0}, {10, "&Open", 0, 1}};
const MenuItem kGermanItems[] = {{0, "&Datei", MENU_POPUP, 0}, {10, "Ö&ffnen", 0, 1}};
const MenuResource kBuiltinMenus[] = {{100, kItems, 2}, {200, kItems, 2}};
const MenuResource kLanguageMenus[] = {{200, kGermanItems, 2}};
const AcceleratorEntry kKeys[] = {{ACCEL_VIRTKEY, 0x2E, 24325}};
const AcceleratorTable kBuiltinKeys[] = {{100, kKeys, 1}};
const unsigned char kPixels[] = {1, 2, 3};
const ImageResource kBuiltinImages[] = {
    {ImageKind::Bitmap, 5, kPixels, 3, 0, 0},
    {ImageKind::Bitmap, 9, kPixels, 3, 0, 0},
    {ImageKind::Icon, 5, kPixels, 3, 0, 0},
    {ImageKind::Cursor, 301, kPixels, 3, 16, 16},
};
const ImageResource kLanguageImages[] = {{ImageKind::Bitmap, 9, kPixels, 2, 0, 0}};
const DialogControl kControls[] = {{1, ControlKind::DefaultPushButton, 1, 2, 3, 4, "OK"}};
const DialogResource kBuiltinDialogs[] = {{22000, "About", "Font", 8, 0, 0, 10, 10, kControls, 1}};
const DialogResource kLanguageDialogs[] = {{22000, "Über", "Font", 8, 0, 0, 10, 10, kControls, 1}};

// The fields go in this order: the string table as array and count, then menus, accelerator
// tables, images and dialogs, each with its count. Each count must match its array.
const ResourceTable kBuiltin{
    {kBuiltinStrings, 3}, kBuiltinMenus, 2, kBuiltinKeys, 1, kBuiltinImages, 4, kBuiltinDialogs, 1};
// The language table has no accelerator tables, given as nullptr with a count of 0.
const ResourceTable kLanguage{
    {kLanguageStrings, 2}, kLanguageMenus, 1, nullptr, 0, kLanguageImages, 1, kLanguageDialogs, 1};
// Value-initialised, so every array is null and every count is 0.
const ResourceTable kEmpty{};

}  // namespace

TEST(Resources, LanguageFirstThenBuiltin) {
    Resources r(kBuiltin);
    EXPECT_STREQ(r.string(2), "two");
    r.set_language(&kLanguage);
    ASSERT_TRUE(r.has_language());
    EXPECT_STREQ(r.string(2), "zwei");
    EXPECT_STREQ(r.string(1), "one");  // missing in the language table
    EXPECT_STREQ(r.string(7), "sieben");
    // Id 3 is in neither table, so `string` gives nullptr while `string_or_empty` gives "".
    EXPECT_EQ(r.string(3), nullptr);
    EXPECT_EQ(r.string_or_empty(3), "");
    EXPECT_STREQ(r.menu(200)->items[0].text, "&Datei");
    EXPECT_STREQ(r.menu(100)->items[0].text, "&File");
    EXPECT_EQ(r.menu(300), nullptr);
    EXPECT_EQ(r.accelerators(100)->entries[0].command, 24325u);  // language has no tables
    // Bitmap 9 exists in both tables, and the size 2 shows the language entry was taken.
    EXPECT_EQ(r.image(ImageKind::Bitmap, 9)->size, 2u);
    EXPECT_EQ(r.image(ImageKind::Bitmap, 5)->size, 3u);
    EXPECT_STREQ(r.dialog(22000)->caption, "Über");
    // `builtin()` reaches the built-in table even while a language is set.
    EXPECT_STREQ(r.builtin().dialogs[0].caption, "About");
    r.set_language(nullptr);
    EXPECT_STREQ(r.string(2), "two");
    EXPECT_STREQ(r.dialog(22000)->caption, "About");
}

TEST(Resources, ImagesAreFoundByKindAndId) {
    Resources r(kBuiltin);
    struct Case {
        ImageKind kind;
        unsigned id;
        bool found;
    };
    // A lookup needs both kind and id to match. Id 5 is found as a Bitmap and an Icon but not as a
    // Cursor.
    const Case cases[] = {
        {ImageKind::Bitmap, 5, true},    {ImageKind::Icon, 5, true},
        {ImageKind::Cursor, 5, false},   {ImageKind::Icon, 9, false},
        {ImageKind::Cursor, 301, true},  {ImageKind::Bitmap, 4, false},
        {ImageKind::Cursor, 302, false},
    };
    for (const Case& c : cases) {
        const ImageResource* image = r.image(c.kind, c.id);
        ASSERT_EQ(image != nullptr, c.found) << static_cast<unsigned>(c.kind) << " " << c.id;
        if (image) {
            EXPECT_EQ(image->kind, c.kind);
            EXPECT_EQ(image->id, c.id);
        }
    }
    // The hotspot comes straight from the table entry.
    EXPECT_EQ(r.image(ImageKind::Cursor, 301)->hotspot_x, 16);
}

TEST(Resources, EmptyTablesFindNothing) {
    Resources r(kEmpty);
    // A language table that is set but empty changes nothing, and every lookup still finds
    // nothing.
    r.set_language(&kEmpty);
    EXPECT_EQ(r.string(1), nullptr);
    EXPECT_EQ(r.menu(100), nullptr);
    EXPECT_EQ(r.accelerators(100), nullptr);
    EXPECT_EQ(r.image(ImageKind::Icon, 1001), nullptr);
    EXPECT_EQ(r.dialog(22000), nullptr);
}
