/*
 * Tests the building of Qt dialogs from dialog resources. DialogUnits maps dialog units to pixels,
 * and build_dialog creates labels, icons and buttons with the caption, font and size.
 * dialog_control finds controls by id, and buttons 1 and 2 end the dialog. The image helpers turn
 * image resources into pixmaps and cursors.
 */
#include "platform/ui/dialog_builder.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace platform;
using namespace platform::ui;

namespace {

// Each control gives its id, kind, position and size in dialog units, and its text; id -1 controls
// are found only by searching children.
const DialogControl kControls[] = {
    {-1, ControlKind::CentredText, 2, 4, 200, 8, "Title"},
    {10, ControlKind::LeftText, 2, 14, 100, 8,
     "Gr\xC3\xBC\xC3\x9F"
     "e"},  // UTF-8
    {11, ControlKind::RightText, 104, 14, 96, 8, "right"},
    {-1, ControlKind::Icon, 2, 30, 34, 34, "7"},
    {-1, ControlKind::Icon, 40, 30, 34, 34, "8"},  // no such icon
    {2, ControlKind::PushButton, 100, 80, 40, 14, "Cancel"},
    {1, ControlKind::DefaultPushButton, 150, 80, 40, 14, "OK"},
};
// 204 and 100 are the dialog's width and height in dialog units and 8 is the font's point size, as
// the checks below show.
const DialogResource kDialog{500, "Caption \xC3\x9C", "Liberation Sans",   8, 12, 17, 204,
                             100, kControls,          std::size(kControls)};

// Only id 7 has an icon, a red 32 by 32 pixmap, so the control asking for "8" gets a null pixmap.
IconLookup fake_icons() {
    return [](unsigned id) {
        if (id != 7) return QPixmap();
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::red);
        return pixmap;
    };
}

}  // namespace

// x scales by a quarter of the first value and y by an eighth of the second: x(204) = 204 × 6 / 4
// = 306, y(105) = 105 × 13 / 8 = 170.625, rounded to 171.
TEST(DialogUnits, QuarterWidthAndEighthHeight) {
    const DialogUnits units(6.0, 13);
    EXPECT_EQ(units.x(4), 6);
    EXPECT_EQ(units.x(204), 306);
    EXPECT_EQ(units.y(8), 13);
    EXPECT_EQ(units.y(105), 171);  // 170.6 rounded
    // rect(2, 14, 200, 8): x 3, y 14 × 13 / 8 = 22.75, rounded to 23, width 300, height 13.
    EXPECT_EQ(units.rect(2, 14, 200, 8), QRect(3, 23, 300, 13));
    // Neighbours meet without a gap or an overlap.
    EXPECT_EQ(units.rect(0, 0, 3, 3).right() + 1, units.rect(3, 0, 3, 3).left());
}

TEST(DialogBuilder, ControlsByIdWithTheirKinds) {
    QDialog dialog;
    build_dialog(dialog, kDialog, fake_icons());
    // Units come from the dialog's own font, so the expected sizes follow whatever font metrics
    // this environment gives.
    const DialogUnits units(dialog_font(kDialog));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Caption \xC3\x9C"));
    EXPECT_EQ(dialog.size(), QSize(units.x(204), units.y(100)));
    EXPECT_EQ(dialog.font().pointSize(), 8);

    auto* left = qobject_cast<QLabel*>(dialog_control(dialog, 10));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->text(), QString::fromUtf8("Grüße"));
    EXPECT_TRUE(left->alignment() & Qt::AlignLeft);
    EXPECT_EQ(left->geometry(), units.rect(2, 14, 100, 8));
    auto* right = qobject_cast<QLabel*>(dialog_control(dialog, 11));
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->alignment() & Qt::AlignRight);

    auto* ok = qobject_cast<QPushButton*>(dialog_control(dialog, 1));
    auto* cancel = qobject_cast<QPushButton*>(dialog_control(dialog, 2));
    ASSERT_TRUE(ok && cancel);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(cancel->isDefault());
    // No control has id 3, so the lookup returns null.
    EXPECT_EQ(dialog_control(dialog, 3), nullptr);

    // The unnamed controls: a centred title and two icons, one of them empty.
    int icons = 0, centred = 0;
    // Labels with an object name are the controls with ids; the rest are the title and the two
    // icons.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->objectName().isEmpty()) continue;
        if (label->alignment() & Qt::AlignHCenter && label->text() == "Title") ++centred;
        if (!label->pixmap().isNull()) {
            ++icons;
            // An icon label takes its pixmap's 32 by 32 size, not its 34 by 34 dialog-unit box.
            EXPECT_EQ(label->size(), QSize(32, 32));  // the icon's own size
        }
    }
    EXPECT_EQ(centred, 1);
    EXPECT_EQ(icons, 1);
}

TEST(DialogBuilder, ButtonsOneAndTwoEndTheDialog) {
    for (int id : {1, 2}) {
        QDialog dialog;
        // An empty icon lookup is accepted.
        build_dialog(dialog, kDialog, {});
        auto* button = qobject_cast<QPushButton*>(dialog_control(dialog, id));
        ASSERT_NE(button, nullptr);
        // The result is set to -1 first, so a click that left it unchanged would fail the check.
        dialog.setResult(-1);
        button->click();
        EXPECT_EQ(dialog.result(), id == 1 ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST(ResourceImage, DecodesAndRefusesImages) {
    static const char xpm[] =
        "/* XPM */\nstatic const char* x[] = {\"2 2 1 1\", \"k c #000000\", \"kk\", \"kk\"};\n";
    // sizeof counts the closing NUL, so 1 is subtracted. The last two values, 1 and 0, reappear as
    // the cursor's hot spot.
    const ImageResource good{ImageKind::Cursor, 1, reinterpret_cast<const unsigned char*>(xpm),
                             sizeof xpm - 1,    1, 0};
    const ImageResource junk{
        ImageKind::Bitmap, 2, reinterpret_cast<const unsigned char*>("junk"), 4, 0, 0};
    EXPECT_EQ(resource_pixmap(&good).size(), QSize(2, 2));
    // Undecodable data and a null resource both give a null pixmap; a null resource gives the
    // arrow cursor.
    EXPECT_TRUE(resource_pixmap(&junk).isNull());
    EXPECT_TRUE(resource_pixmap(nullptr).isNull());
    EXPECT_EQ(resource_cursor(&good).hotSpot(), QPoint(1, 0));
    EXPECT_EQ(resource_cursor(nullptr).shape(), Qt::ArrowCursor);
}
