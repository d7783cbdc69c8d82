#include "bmp_view.h"

#include <QPainter>

#include "bmp_document.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"

TLZHBmpView::TLZHBmpView(TLZHBmpDocument& doc) : TWindowView(doc), doc_(doc) {
    if (const QImage* bitmap = doc_.GetBitmap())
        SetPreferredSize(bitmap->width(), bitmap->height());
}

void TLZHBmpView::Paint(QPainter& painter, const QRect&, bool) {
    // On a true-colour display the palette needs no selecting: the bitmap
    // already holds the colours it shows.
    if (const QImage* bitmap = doc_.GetBitmap()) painter.drawImage(QPoint(0, 0), *bitmap);
}

bool TLZHBmpView::SetDocTitle(const std::string& title, int index) {
    Invalidate();
    return TWindowView::SetDocTitle(title, index);
}

bool TLZHBmpView::IsInActiveChild() const {
    auto* child = qobject_cast<TMDIChild*>(GetWindow()->parentWidget());
    if (!child) return false;
    auto* client = qobject_cast<TMDIClient*>(child->mdiArea());
    return client && client->GetActiveChild() == child;
}

bool TLZHBmpView::EvQueryNewPalette() {
    const PicturePalette* palette = doc_.GetPalette();
    if (!RealisesOnQueryNewPalette(palette != nullptr, IsInActiveChild())) return false;
    return realiser_(*palette, PaletteRealisation::Foreground) != 0;
}

void TLZHBmpView::EvPaletteChanged() {
    const PicturePalette* palette = doc_.GetPalette();
    if (!RealisesOnPaletteChanged(palette != nullptr)) return;
    realiser_(*palette, PaletteRealisation::Background);
}
