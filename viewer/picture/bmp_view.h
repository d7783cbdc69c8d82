#pragma once
// The picture window: the document's bitmap at the top left corner of its
// canvas, unscaled; scroll bars show where the window is smaller than the
// picture. No menu or commands. The window asks to be as large as the
// picture, but no larger than the screen leaves room for.
#include "palette_realiser.h"
#include "platform/framework/window_view.h"

class TLZHBmpDocument;

class TLZHBmpView : public TWindowView {
public:
    explicit TLZHBmpView(TLZHBmpDocument& doc);

    const char* GetViewName() const override { return "TLZHBmpView"; }

    void Paint(QPainter& painter, const QRect& rect, bool erase) override;
    // The printed picture: one page, the bitmap at its screen size in the
    // page's top left corner, cut at the page's edges.
    void PaintPrintout(QPainter& dc, const QRect& page, TPrintPages& pages) override;

    // Repaints the whole window, then titles it.
    bool SetDocTitle(const std::string& title, int index) override;

    // Query-new-palette: the window in the active child realises the
    // document's palette in the foreground and answers whether that changed
    // any entry; every other window answers false.
    bool EvQueryNewPalette() override;
    // Palette-changed: a window with a palette realises it in the background.
    void EvPaletteChanged() override;

    // Whether this window is in the active child of its MDI client.
    bool IsInActiveChild() const;

    // Replaces how palettes are realised (a true-colour display by default).
    void SetPaletteRealiser(PaletteRealiser realiser) { realiser_ = std::move(realiser); }

private:
    TLZHBmpDocument& doc_;
    PaletteRealiser realiser_ = RealiseOnTrueColourDisplay;
};
