/*
 * Draws a picture document's bitmap in a scrolling window and on a printed page, and answers the
 * palette messages. The constructor sets the canvas and the preferred window size from the bitmap
 * once. Paint and PaintPrintout copy only the part of the bitmap inside the rectangle they are
 * given. The palette handlers ask the rule functions whether to realise, then call the replaceable
 * realiser.
 */
#include "bmp_view.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "bmp_document.h"
#include "picture_window_size.h"
#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/printout.h"

TLZHBmpView::TLZHBmpView(TLZHBmpDocument& doc) : TWindowView(doc, Scrolling::AsNeeded), doc_(doc) {
    const QImage* bitmap = doc_.GetBitmap();
    // With no bitmap, neither the canvas size nor the preferred size is set.
    if (!bitmap) return;
    SetCanvasSize(bitmap->size());
    const TApplication* app = TApplication::Current();
    // Besides the room beside the main window (null without an application), the style's
    // scroll-bar width goes into the size.
    const QSize size =
        PictureWindowSize(bitmap->size(), PictureWindowRoom(app ? app->GetMainWindow() : nullptr),
                          QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    SetPreferredSize(size.width(), size.height());
}

void TLZHBmpView::Paint(QPainter& painter, const QRect& rect, bool) {
    // On a true-colour display the palette needs no selecting: the bitmap
    // already holds the colours it shows. Only the part asked for is drawn:
    // a scrolled window repaints the strip that scrolled into view.
    const QImage* bitmap = doc_.GetBitmap();
    if (!bitmap) return;
    // For example, an 800x600 repaint of a 640x480 bitmap draws only the bitmap's 640x480.
    const QRect part = rect.intersected(bitmap->rect());
    if (!part.isEmpty()) painter.drawImage(part.topLeft(), *bitmap, part);
}

bool TLZHBmpView::SetDocTitle(const std::string& title, int index) {
    Invalidate();
    return TWindowView::SetDocTitle(title, index);
}

bool TLZHBmpView::IsInActiveChild() const {
    auto* child = qobject_cast<TMDIChild*>(GetWindow()->parentWidget());
    // A window not hosted in an MDI child is never the active one.
    if (!child) return false;
    auto* client = qobject_cast<TMDIClient*>(child->mdiArea());
    return client && client->GetActiveChild() == child;
}

bool TLZHBmpView::EvQueryNewPalette() {
    const PicturePalette* palette = doc_.GetPalette();
    if (!RealisesOnQueryNewPalette(palette != nullptr, IsInActiveChild())) return false;
    // With the default true-colour realiser this returns 0, so the answer is false.
    return realiser_(*palette, PaletteRealisation::Foreground) != 0;
}

void TLZHBmpView::EvPaletteChanged() {
    const PicturePalette* palette = doc_.GetPalette();
    if (!RealisesOnPaletteChanged(palette != nullptr)) return;
    realiser_(*palette, PaletteRealisation::Background);
}

void TLZHBmpView::PaintPrintout(QPainter& dc, const QRect& page, TPrintPages& pages) {
    // The range is pinned to one page before anything else is checked, so even a print with
    // nothing drawn is one page.
    pages.min = pages.max = 1;
    if (TPrintPages::Or1(pages.last) < 1) return;
    const QImage* bitmap = doc_.GetBitmap();
    if (!bitmap) return;
    // The page cuts the bitmap at its edges.
    const QRect part = bitmap->rect().intersected(page);
    if (!part.isEmpty()) dc.drawImage(part.topLeft(), *bitmap, part);
}
