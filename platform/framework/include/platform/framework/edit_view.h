#pragma once
// A read-only text view with a fixed-pitch font, Copy and find. The text is
// the document's bytes (at most GetLoadLimit() of them), shown as UTF-8 or,
// where they are not valid UTF-8, as Latin-1; a subclass may decode them
// otherwise (DecodeText) and decode them again when its choice changes.
#include <QFont>
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/framework/view.h"

class QPlainTextEdit;
class TFindDialog;

class FRAMEWORK_API TEditView : public TView {
public:
    explicit TEditView(TDocument& doc);
    ~TEditView() override;

    QWidget* GetWindow() const override;
    const char* GetViewName() const override { return "Edit View"; }

    // Reads the document's stream (untranslated) into the control; posts
    // 32504 without a stream and 32506 when fewer bytes arrive than the
    // stream's length promised. False on either.
    bool Initialize() override;

    // Sets the control's font (the view chooses a fixed-pitch one).
    void SetFont(const QFont& font);

    // How many bytes of the document Initialize takes at most.
    std::size_t GetLoadLimit() const { return load_limit_; }
    void SetLoadLimit(std::size_t bytes) { load_limit_ = bytes; }
    // Whether the document is longer than the load limit, so that only its
    // first GetLoadLimit() bytes are shown.
    bool IsTextCut() const { return text_cut_; }

    // Copy (24323), Find (24351), Replace (24352), Find next (24353); the
    // editing commands Undo, Cut, Paste, Delete, Clear All are disabled.
    bool EvCommand(unsigned id) override;
    bool EvCommandEnable(TCommandEnabler& ce) override;

    // Searches for `text` from the cursor; selects and returns true when
    // found, else shows "Cannot find "%s"." (32513) and returns false.
    bool FindText(const QString& text, bool match_case, bool backward);
    QString GetLastSearch() const { return last_search_; }

    QPlainTextEdit* GetEditWidget() const { return edit_; }

protected:
    // The text shown for the bytes taken. `bytes` holds the `shown` bytes
    // taken and, after them, up to three bytes that follow in the document
    // (not to be shown; they tell whether the limit cut a character in two).
    // Default: UTF-8 where the bytes are, else Latin-1.
    virtual QString DecodeText(std::string_view bytes, std::size_t shown);
    // Decodes the bytes taken again and shows the result, the cursor at the
    // start, with the wait cursor up meanwhile (tens of megabytes take the
    // control seconds); for a subclass whose DecodeText answers differently
    // now. The bytes themselves are kept as read.
    void RedecodeText();

private:
    void ShowFindDialog(bool replace);
    // Puts the selected text on the clipboard as plain text only.
    void CopySelection() const;

    QPlainTextEdit* edit_;
    TFindDialog* find_dialog_ = nullptr;
    std::size_t load_limit_ = 30000;
    // The bytes taken (the first shown_size_ of them are shown), kept for
    // RedecodeText.
    std::string bytes_;
    std::size_t shown_size_ = 0;
    bool text_cut_ = false;
    QString last_search_;
    bool match_case_ = false;
};
