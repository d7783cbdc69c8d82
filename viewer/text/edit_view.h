#pragma once
// The text window: the framework's read-only edit view with the viewer's
// fixed-pitch font, its Edit, Search and View menus and a limit of 64 MiB.
// Text files and text members of archives are shown in it, as UTF-8 when
// their bytes are valid UTF-8, else as code page 437; the View popup
// switches between UTF-8, code page 437 and Latin-1.
#include <cstddef>
#include <optional>

#include "platform/framework/edit_view.h"
#include "text_encoding.h"

class tolvaneEditView : public TEditView {
public:
    // The menu whose Edit, Search and View popups the frame shows while a
    // text window is active.
    static constexpr unsigned kMenuId = 32581;
    // Only the start of a longer file is shown (and the status bar says so).
    static constexpr std::size_t kLoadLimit = std::size_t{64} * 1024 * 1024;
    // Height of the font in pixels.
    static constexpr int kFontPixelSize = 12;

    // View popup: show the bytes as UTF-8, code page 437 or Latin-1. Their
    // hints are the string resources of the same numbers.
    static constexpr unsigned kCmShowUtf8 = 1310;
    static constexpr unsigned kCmShowCp437 = 1311;
    static constexpr unsigned kCmShowLatin1 = 1312;
    // "Only the first 64 MiB of %s are shown." (%s: the document's title),
    // shown in the status bar's hint area when a file is longer than the
    // limit.
    static constexpr unsigned kIdsTextCut = 1320;

    explicit tolvaneEditView(TDocument& doc);

    const char* GetViewName() const override { return "Edit View"; }

    // Loads the text (TEditView::Initialize); a text cut at the limit is
    // reported in the main window's status bar.
    bool Initialize() override;

    // The View commands; everything else goes to TEditView.
    bool EvCommand(unsigned id) override;
    bool EvCommandEnable(TCommandEnabler& ce) override;

    // The printed text: its lines one below the other, tabs expanded, no
    // title or header.
    void PaintPrintout(QPainter& dc, const QRect& page, TPrintPages& pages) override;
    // Whether a page holds one line.
    bool PrintoutFits(const QRect& page) const override;

    // The encoding the text is shown in now.
    tolvane::TextEncoding GetEncoding() const { return shown_; }
    // Shows the same bytes in `encoding` from now on.
    void SetEncoding(tolvane::TextEncoding encoding);

    // The font the view gives its control: "Courier New", 12 pixels high,
    // normal weight.
    static QFont TextFont();

protected:
    // Decodes in the chosen encoding, or in the one the bytes suggest.
    QString DecodeText(std::string_view bytes, std::size_t shown) override;

private:
    void ShowCutNotice() const;

    std::optional<tolvane::TextEncoding> chosen_;
    tolvane::TextEncoding shown_ = tolvane::TextEncoding::Utf8;
};
