// The about box.
#include "about_dialog.h"

#include <QLabel>

#include "platform/ui/dialog_builder.h"
#include "platform/ui/display_text.h"
#include "project_version.h"

namespace {

// Byte limit for the label's own text when it is spliced into the version line; a 300-byte label
// text keeps its first 127 bytes.
constexpr std::size_t kMaxVersionText = 127;

// The label's text as UTF-8, cut to `max` bytes without splitting a
// character.
std::string label_text(const QLabel& label, std::size_t max) {
    // QString::toStdString yields UTF-8, so the cut below counts bytes, not characters.
    std::string text = label.text().toStdString();
    if (text.size() > max) {
        // Reading text[cut] is in range because the size exceeds max. The loop steps back over
        // continuation bytes (10xxxxxx) until text[cut] starts a character; if a two-byte
        // character begins at 126 with max 127, cut becomes 126 and 126 bytes stay.
        std::size_t cut = max;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
    }
    return text;
}

}  // namespace

tolvaneAboutDlg::tolvaneAboutDlg(QWidget* parent, const platform::Resources& resources,
                                 const std::string& module_path)
    : QDialog(parent) {
    // Without this dialog in the resources the window stays empty, every findChild below returns
    // null and nothing is filled.
    if (const platform::DialogResource* dialog = resources.dialog(kDialogId))
        platform::ui::build_dialog(*this, *dialog, platform::ui::icon_lookup(resources));
    // Must follow the build, since SetupWindow finds the labels that the build created.
    SetupWindow(module_path);
}

void tolvaneAboutDlg::SetupWindow(const std::string& module_path) {
    // The strings returned by the queries point into this local object, so each is passed to
    // setText before the method returns.
    const ProjectRCVersion version(module_path);
    // Null when the resource has no control with this id; each label is then skipped.
    auto* version_line = findChild<QLabel*>(platform::ui::control_name(kVersionLine));
    auto* legal_notice = findChild<QLabel*>(platform::ui::control_name(kLegalNotice));
    auto* special_build = findChild<QLabel*>(platform::ui::control_name(kSpecialBuild));

    const char* name = nullptr;
    const char* product_version = nullptr;
    // Needs both values, otherwise the resource text stays. "TOLVANE", the label text "Version"
    // and "2.0" give "TOLVANE Version 2.0".
    if (version_line && version.GetProductName(name) &&
        version.GetProductVersion(product_version)) {
        const std::string text = std::string(name) + " " +
                                 label_text(*version_line, kMaxVersionText) + " " + product_version;
        version_line->setText(platform::ui::display_text(text));
    }
    const char* value = nullptr;
    // An absent value leaves the label's resource text in place.
    if (legal_notice && version.GetCopyright(value))
        legal_notice->setText(platform::ui::display_text(value));
    if (special_build && version.GetSpecialBuild(value))
        special_build->setText(platform::ui::display_text(value));
}
