/*
 * Tests the about box built from the viewer's own resources, with the version data read from the
 * test program's file. Other cases check that the dialog's resource texts stay when a file has no
 * version data, that an over-long label text is cut, and that a German language module changes the
 * title but not the version line. main forces the offscreen platform unless one is set, so the
 * tests run without a display.
 */
#include "about_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>

#include "elf_fixture.h"
#include "platform/language_module.h"
#include "platform/ui/dialog_builder.h"
#include "tolvane32_resources.h"

namespace {

QString text_of(const QDialog& dialog, int id) {
    // "<no control>" makes a missing or non-label control fail the comparison instead of
    // dereferencing null.
    auto* label = qobject_cast<QLabel*>(platform::ui::dialog_control(dialog, id));
    return label ? label->text() : QStringLiteral("<no control>");
}

}  // namespace

TEST(AboutDialog, FilledFromTheProgramsVersion) {
    const platform::Resources resources(resources::tolvane32);
    // The default module path is the test program itself, whose version resource supplies the
    // texts.
    tolvaneAboutDlg dialog(nullptr, resources);
    EXPECT_EQ(dialog.windowTitle(), "About TOLVANE");
    EXPECT_EQ(text_of(dialog, tolvaneAboutDlg::kVersionLine), "TOLVANE Version 2.0");
    EXPECT_EQ(text_of(dialog, tolvaneAboutDlg::kLegalNotice),
              "Copyright (C) 2026 The tolvane developers");
    // No SpecialBuild value exists, so the label keeps its empty resource text.
    EXPECT_EQ(text_of(dialog, tolvaneAboutDlg::kSpecialBuild), "");
    // Control 1 must exist as a push button marked default.
    auto* ok = qobject_cast<QPushButton*>(platform::ui::dialog_control(dialog, 1));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    // The icon 1001 stands in the top left corner.
    int icons = 0;
    // Only labels carrying a pixmap count, so exactly one icon label is expected.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->pixmap().isNull()) ++icons;
    EXPECT_EQ(icons, 1);

    // Shown before grabbing so the captured image is laid out; the path is printed to find the
    // screenshot.
    dialog.show();
    const QString shot = QString::fromStdString(testing::TempDir()) + "about_dialog.png";
    EXPECT_TRUE(dialog.grab().save(shot));
    std::printf("screenshot: %s\n", shot.toLocal8Bit().constData());
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(AboutDialog, WithoutVersionDataTheResourceTextsStay) {
    const platform::Resources resources(resources::tolvane32);
    // An ELF whose only section is one byte of code, so it has no version section.
    const std::string no_version =
        fixture::write_file("no_version.elf", fixture::elf_file({{".text", {0x90}}}));
    // Both paths give no version data, leaving the version line at its resource text "Version" and
    // the other two labels empty.
    for (const std::string& path : {no_version, std::string("/nonexistent")}) {
        tolvaneAboutDlg dialog(nullptr, resources, path);
        EXPECT_EQ(text_of(dialog, tolvaneAboutDlg::kVersionLine), "Version") << path;
        EXPECT_EQ(text_of(dialog, tolvaneAboutDlg::kLegalNotice), "") << path;
        EXPECT_EQ(text_of(dialog, tolvaneAboutDlg::kSpecialBuild), "") << path;
    }
}

TEST(AboutDialog, LongVersionTextIsCutNotOverrun) {
    // A language table whose version line is far longer than 127 bytes.
    const std::string long_text(300, 'v');
    const platform::DialogControl controls[] = {{tolvaneAboutDlg::kVersionLine,
                                                 platform::ControlKind::CentredText, 2, 14, 200, 8,
                                                 long_text.c_str()}};
    const platform::DialogResource dialogs[] = {
        {tolvaneAboutDlg::kDialogId, "About", "MS Sans Serif", 8, 12, 17, 204, 105, controls, 1}};
    // A language table holding only this dialog; set_language makes the builder use it in place of
    // the built-in one.
    const platform::ResourceTable language{{}, nullptr, 0, nullptr, 0, nullptr, 0, dialogs, 1};
    platform::Resources resources(resources::tolvane32);
    resources.set_language(&language);
    tolvaneAboutDlg dialog(nullptr, resources);
    // All 300 bytes are ASCII, so the cut lands exactly at 127.
    EXPECT_EQ(text_of(dialog, tolvaneAboutDlg::kVersionLine),
              QString::fromStdString("TOLVANE " + std::string(127, 'v') + " 2.0"));
}

TEST(AboutDialog, GermanModule) {
    // Points the module lookup at the test build's directory before loading "DEU".
    setenv("CORAX_MODULE_PATH", TOLVANE_TEST_MODULE_DIR, 1);
    const platform::LanguageModule german = platform::LanguageModule::load("DEU");
    ASSERT_NE(german.table(), nullptr);
    platform::Resources resources(resources::tolvane32);
    resources.set_language(german.table());
    tolvaneAboutDlg dialog(nullptr, resources);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Über TOLVANE"));
    // The version line is still composed from the version resource, whatever the module's title.
    EXPECT_EQ(text_of(dialog, tolvaneAboutDlg::kVersionLine), "TOLVANE Version 2.0");
    dialog.show();
    dialog.grab().save(QString::fromStdString(testing::TempDir()) + "about_dialog_deu.png");
}

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
