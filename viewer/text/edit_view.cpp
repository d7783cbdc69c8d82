/*
 * Sets up the framework's edit view as the viewer's text window and adds a choice of encoding.
 * DecodeText is the override that TEditView decodes the loaded bytes through. It records in shown_
 * the encoding it used: the user's choice if there is one, else the one DetectEncoding picks.
 * SetEncoding stores a choice and re-decodes only when that choice differs from what is shown. One
 * table links the three View commands to their encodings, and both command handlers use it.
 * Initialize reports a text cut at the load limit in the main window's status bar.
 */
#include "edit_view.h"

#include "platform/framework/application.h"
#include "platform/framework/command_enabler.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/document.h"
#include "platform/framework/status_bar.h"
#include "platform/ui/display_text.h"

using tolvane::TextEncoding;

namespace {

struct EncodingCommand {
    unsigned id;
    TextEncoding encoding;
};
// EvCommand and EvCommandEnable both look ids up here, so an entry added to this table gets both
// its command and its check mark.
constexpr EncodingCommand kEncodingCommands[] = {
    {tolvaneEditView::kCmShowUtf8, TextEncoding::Utf8},
    {tolvaneEditView::kCmShowCp437, TextEncoding::Cp437},
    {tolvaneEditView::kCmShowLatin1, TextEncoding::Latin1},
};

// Linear search over the three entries; it returns nullptr for any other id, and the callers then
// hand that id to TEditView.
const EncodingCommand* FindEncodingCommand(unsigned id) {
    for (const EncodingCommand& command : kEncodingCommands)
        if (command.id == id) return &command;
    return nullptr;
}

}  // namespace

// The font, the load limit and the menu are set here, before Initialize loads the text, so the
// limit applies to the first load.
tolvaneEditView::tolvaneEditView(TDocument& doc) : TEditView(doc) {
    SetFont(TextFont());
    SetLoadLimit(kLoadLimit);
    SetMenuId(kMenuId);
}

bool tolvaneEditView::Initialize() {
    if (!TEditView::Initialize()) return false;
    // The notice is shown only after a successful load.
    if (IsTextCut()) ShowCutNotice();
    return true;
}

QString tolvaneEditView::DecodeText(std::string_view bytes, std::size_t shown) {
    // chosen_ stays empty until SetEncoding is called, so the first decode uses detection; after a
    // choice, every re-decode keeps it.
    shown_ = chosen_ ? *chosen_ : tolvane::DetectEncoding(bytes, shown);
    return tolvane::DecodeBytes(bytes, shown, shown_);
}

void tolvaneEditView::SetEncoding(TextEncoding encoding) {
    // This is compared before chosen_ is stored. Example: the text is detected as Utf8 and the
    // user picks UTF-8; no re-decode happens, yet later decodes stay UTF-8.
    const bool shown_already = shown_ == encoding;
    chosen_ = encoding;
    if (!shown_already) RedecodeText();
}

bool tolvaneEditView::EvCommand(unsigned id) {
    if (const EncodingCommand* command = FindEncodingCommand(id)) {
        SetEncoding(command->encoding);
        return true;
    }
    return TEditView::EvCommand(id);
}

bool tolvaneEditView::EvCommandEnable(TCommandEnabler& ce) {
    if (const EncodingCommand* command = FindEncodingCommand(ce.GetId())) {
        ce.Enable(true);
        // The check follows shown_, not chosen_, so before any choice the detected encoding is the
        // one ticked.
        ce.SetCheck(command->encoding == shown_);
        return true;
    }
    return TEditView::EvCommandEnable(ce);
}

void tolvaneEditView::ShowCutNotice() const {
    const TApplication* app = TApplication::Current();
    // Any link may be missing (no application, no frame, no status bar); the notice is then
    // dropped silently.
    const TDecoratedMDIFrame* frame = app ? app->GetMainWindow() : nullptr;
    TStatusBar* status = frame ? frame->GetStatusBar() : nullptr;
    if (!status) return;
    QString notice = QString::fromStdString(app->LoadString(kIdsTextCut));
    // Only the first "%s" is replaced with the title's display form; a string without "%s" is
    // shown unchanged.
    const qsizetype mark = notice.indexOf(QLatin1String("%s"));
    if (mark >= 0) notice.replace(mark, 2, platform::ui::display_text(GetDocument().GetTitle()));
    status->SetHintText(notice);
}

QFont tolvaneEditView::TextFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(kFontPixelSize);
    font.setWeight(QFont::Normal);  // 400
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}
