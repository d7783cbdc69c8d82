#pragma once
// A read-only text view with a fixed-pitch font, Copy and find. The text is
// the document's bytes (at most GetLoadLimit() of them), shown as UTF-8 or,
// where they are not valid UTF-8, as Latin-1.
#include <QFont>
#include <string>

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

    std::size_t GetLoadLimit() const { return load_limit_; }
    void SetLoadLimit(std::size_t bytes) { load_limit_ = bytes; }

    // Copy (24323), Find (24351), Replace (24352), Find next (24353); the
    // editing commands Undo, Cut, Paste, Delete, Clear All are disabled.
    bool EvCommand(unsigned id) override;
    bool EvCommandEnable(TCommandEnabler& ce) override;

    // Searches for `text` from the cursor; selects and returns true when
    // found, else shows "Cannot find "%s"." (32513) and returns false.
    bool FindText(const QString& text, bool match_case, bool backward);
    QString GetLastSearch() const { return last_search_; }

    QPlainTextEdit* GetEditWidget() const { return edit_; }

private:
    void ShowFindDialog(bool replace);
    // Puts the selected text on the clipboard as plain text only.
    void CopySelection() const;

    QPlainTextEdit* edit_;
    TFindDialog* find_dialog_ = nullptr;
    std::size_t load_limit_ = 30000;
    QString last_search_;
    bool match_case_ = false;
};
