/*
 * Shows a document's bytes read-only in a plain-text control, with copy, find, and a replace that
 * only finds. Initialize reads up to load_limit_ bytes plus a short lookahead from the document's
 * stream into bytes_. RedecodeText then turns them into the shown text through DecodeText. The
 * find dialog is made on first use, and its signals call FindText, which stores the search and
 * case setting for Find Next. The edit commands that would change text are accepted, do nothing
 * and are disabled.
 */
#include "platform/framework/edit_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "find_dialog.h"
#include "framework_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/msgbox.h"
#include "platform/ui/display_text.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_handle.h"
#include "view_window.h"

namespace {

// Where the UTF-8 sequence that the load limit cut in two starts, and how
// long it is; nullopt when the last bytes do not start a longer sequence.
struct CutSequence {
    // Index of the lead byte.
    std::size_t start;
    // Number of bytes that the lead byte announces.
    std::size_t length;
};
// Steps back over up to three continuation bytes from size, then reads the lead before them. With
// E2 82 AC and size 2 there is one continuation and the lead E2 announces 3, which is more than 2,
// so the result is {0, 3}.
std::optional<CutSequence> cut_sequence(std::string_view bytes, std::size_t size) {
    std::size_t start = size;
    std::size_t continuation = 0;
    while (start > 0 && continuation < 3 &&
           (static_cast<unsigned char>(bytes[start - 1]) & 0xC0) == 0x80) {
        --start;
        ++continuation;
    }
    // Nothing but continuation bytes, or nothing at all, before size: there is no lead to report.
    if (start == 0) return std::nullopt;
    const auto lead = static_cast<unsigned char>(bytes[start - 1]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // The sequence ends within size, or the lead is a single byte, so nothing was cut.
    if (length <= continuation + 1) return std::nullopt;
    return CutSequence{start - 1, length};
}

bool valid_utf8(std::string_view bytes) {
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
}

// The manager's application when one is set, otherwise the current one.
const TApplication* ApplicationOf(const TDocument& doc) {
    const TDocManager* manager = doc.GetDocManager();
    return manager && manager->GetApplication() ? manager->GetApplication()
                                                : TApplication::Current();
}

}  // namespace

// The text is selectable but not editable; the style hint lets Qt pick a fixed-pitch font when
// "Monospace" is missing.
TEditView::TEditView(TDocument& doc) : TView(doc), edit_(new QPlainTextEdit) {
    edit_->setReadOnly(true);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    edit_->setFont(font);
}

// The control goes through ReleaseViewWindow rather than being deleted here.
TEditView::~TEditView() { framework_detail::ReleaseViewWindow(edit_); }

QWidget* TEditView::GetWindow() const { return edit_; }

void TEditView::SetFont(const QFont& font) { edit_->setFont(font); }

// A missing stream or a short read shows an error and returns false without filling the control.
bool TEditView::Initialize() {
    TDocument& doc = GetDocument();
    std::unique_ptr<TInStream> stream = doc.InStream(ofRead | ofBinary);
    if (!stream) {
        doc.PostError(IDS_UNABLEOPEN);
        return false;
    }
    const std::uint64_t length = stream->Length();
    // With load_limit_ 1000, a 5000-byte file gives wanted 1000 and lookahead 3, so the buffer
    // holds 1003 bytes; a 500-byte file gives 500 and 0.
    const std::size_t wanted =
        length < load_limit_ ? static_cast<std::size_t>(length) : load_limit_;
    // Up to three bytes past the limit tell whether the limit cut a
    // character; they are not shown.
    const std::size_t lookahead = length > wanted ? std::min<std::uint64_t>(length - wanted, 3) : 0;
    std::string bytes(wanted + lookahead, '\0');
    std::size_t got = 0;
    // A read of 0 bytes ends the loop early.
    while (got < bytes.size()) {
        const std::size_t n = stream->Read(bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        got += n;
    }
    // Only the shown part must arrive; missing lookahead bytes are accepted.
    if (got < wanted) {
        doc.PostError(IDS_READERROR);
        return false;
    }
    // bytes_ keeps the lookahead so that DecodeText can finish a cut character.
    bytes.resize(got);
    bytes_ = std::move(bytes);
    shown_size_ = wanted;
    text_cut_ = length > wanted;
    RedecodeText();
    return true;
}

// A text that the limit cut inside a UTF-8 character is still UTF-8 (shown
// without that piece of a character), while a Latin-1 text cut after an
// accented letter stays Latin-1.
QString TEditView::DecodeText(std::string_view bytes, std::size_t shown) {
    // With 1000 shown bytes ending in the first two bytes of a 3-byte character at 998, cut is
    // {998, 3} and complete is 1001. If bytes 0 to 1000 are valid UTF-8, the first 998 bytes are
    // shown.
    if (std::optional<CutSequence> cut = cut_sequence(bytes, shown)) {
        const std::size_t complete = cut->start + cut->length;
        // A lookahead too short to finish the character, or bytes that are not UTF-8, fall through
        // to display_text.
        if (complete <= bytes.size() && valid_utf8(bytes.substr(0, complete)))
            return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(cut->start));
    }
    // The shown bytes go to display_text as they are, including any partial character.
    return platform::ui::display_text(bytes.substr(0, shown));
}

void TEditView::RedecodeText() {
    // A text of many megabytes takes the control seconds to lay out.
    const platform::ui::WaitCursor wait;
    edit_->setPlainText(DecodeText(bytes_, shown_size_));
}

bool TEditView::FindText(const QString& text, bool match_case, bool backward) {
    // Stored even when empty or not found, so Find Next repeats it.
    last_search_ = text;
    match_case_ = match_case;
    // An empty search fails without a message.
    if (text.isEmpty()) return false;
    QTextDocument::FindFlags flags;
    if (match_case) flags |= QTextDocument::FindCaseSensitively;
    if (backward) flags |= QTextDocument::FindBackward;
    // Searches from the cursor without wrapping, so a search that reaches the end fails.
    if (edit_->find(text, flags)) return true;
    std::string message =
        framework_detail::FrameworkString(ApplicationOf(GetDocument()), IDS_CANNOTFIND);
    // Only the first "%s" is replaced with the search text; a message without it is shown
    // unchanged.
    const std::size_t mark = message.find("%s");
    if (mark != std::string::npos) message.replace(mark, 2, text.toStdString());
    platform::message_box(platform::ui::to_hwnd(edit_), message.c_str(),
                          GetDocument().GetTitle().c_str(), MB_OK | MB_ICONINFORMATION);
    return false;
}

void TEditView::ShowFindDialog(bool replace) {
    // Made once, with the control as parent, and reused; the connections are made only here, so
    // they are not duplicated.
    if (!find_dialog_) {
        find_dialog_ = new TFindDialog(edit_);
        // The control is the context object, so the connection ends when the control is deleted.
        QObject::connect(find_dialog_, &TFindDialog::findNext, edit_, [this] {
            FindText(find_dialog_->SearchText(), find_dialog_->MatchCase(),
                     find_dialog_->Backward());
        });
        // The text is read-only: replacing finds the text and changes nothing.
        auto refuse = [this] {
            // A failed search was already reported by FindText, so no second message follows.
            if (!FindText(find_dialog_->SearchText(), find_dialog_->MatchCase(),
                          find_dialog_->Backward()))
                return;
            const std::string text =
                framework_detail::FrameworkString(ApplicationOf(GetDocument()), IDS_REPLACEDONE);
            platform::message_box(platform::ui::to_hwnd(edit_), text.c_str(),
                                  GetDocument().GetTitle().c_str(), MB_OK | MB_ICONINFORMATION);
        };
        QObject::connect(find_dialog_, &TFindDialog::replaceOne, edit_, refuse);
        QObject::connect(find_dialog_, &TFindDialog::replaceAll, edit_, refuse);
    }
    const TApplication* app = ApplicationOf(GetDocument());
    // One dialog serves both modes; SetMode shows or hides the replace parts.
    const unsigned caption = replace ? IDS_REPLACECAPTION : IDS_FINDCAPTION;
    find_dialog_->SetMode(replace,
                          QString::fromStdString(framework_detail::FrameworkString(app, caption)));
    // A selection seeds the search; without one, the last search is used.
    const QString selected = edit_->textCursor().selectedText();
    find_dialog_->SetSearchText(selected.isEmpty() ? last_search_ : selected);
    find_dialog_->show();
    find_dialog_->raise();
    find_dialog_->activateWindow();
}

// An empty selection leaves the clipboard untouched.
void TEditView::CopySelection() const {
    QString text = edit_->textCursor().selectedText();
    if (text.isEmpty()) return;
    // The selection marks its line breaks with the paragraph separator.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QGuiApplication::clipboard()->setText(text);
}

bool TEditView::EvCommand(unsigned id) {
    switch (id) {
        case CM_EDITCOPY: CopySelection(); return true;
        case CM_EDITFIND: ShowFindDialog(false); return true;
        case CM_EDITREPLACE: ShowFindDialog(true); return true;
        case CM_EDITFINDNEXT:
            // Without a previous search, the dialog opens instead; Find Next always searches
            // forward with the stored case setting.
            if (last_search_.isEmpty()) {
                ShowFindDialog(false);
            } else {
                FindText(last_search_, match_case_, false);
            }
            return true;
        case CM_EDITUNDO:
        case CM_EDITCUT:
        case CM_EDITPASTE:
        case CM_EDITDELETE:
        case CM_EDITCLEAR: return true;  // the read-only text changes nothing
        default: return false;
    }
}

bool TEditView::EvCommandEnable(TCommandEnabler& ce) {
    switch (ce.GetId()) {
        // Copy is enabled only with a selection, and Find Next only after a search.
        case CM_EDITCOPY: ce.Enable(edit_->textCursor().hasSelection()); return true;
        case CM_EDITFIND:
        case CM_EDITREPLACE: ce.Enable(true); return true;
        case CM_EDITFINDNEXT: ce.Enable(!last_search_.isEmpty()); return true;
        case CM_EDITUNDO:
        case CM_EDITCUT:
        case CM_EDITPASTE:
        case CM_EDITDELETE:
        case CM_EDITCLEAR: ce.Enable(false); return true;
        default: return false;
    }
}
