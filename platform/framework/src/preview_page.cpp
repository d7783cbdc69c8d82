/*
 * Draws one printout page scaled to the widget, as a white sheet with a black frame, for print
 * preview. Page numbers start at 1. A page below 1, or a device with an empty page, shows a blank
 * framed sheet.
 */
#include "platform/framework/preview_page.h"

#include <QPainter>

TPreviewPage::TPreviewPage(QWidget* parent, TPrintout& printout, const TPrintDevice& device,
                           TPrintPages& pages, int page)
    : QWidget(parent), printout_(printout), device_(device), pages_(pages), page_(page) {
    // PaintPage fills the whole widget white first, so Qt need not clear it before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPreviewPage::SetPageNumber(int page) {
    page_ = page;
    update();
}

void TPreviewPage::PaintPage(QPainter& dc, QSize size) {
    dc.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (page_ >= 1 && !device_.page.isEmpty()) {
        dc.save();
        dc.setClipRect(QRect(QPoint(0, 0), size));
        // The printer page's pixels onto the gadget.
        dc.scale(static_cast<double>(size.width()) / device_.page.width(),
                 static_cast<double>(size.height()) / device_.page.height());
        // The print parameters are set again before each drawing, on every repaint.
        printout_.SetPrintParams(device_, pages_);
        printout_.PrintPage(dc, page_, QRect(QPoint(0, 0), device_.page));
        dc.restore();
    }
    dc.setPen(Qt::black);
    dc.setBrush(Qt::NoBrush);
    // The frame is drawn one pixel in, so the right and bottom edges fall inside the widget.
    dc.drawRect(0, 0, size.width() - 1, size.height() - 1);
}

void TPreviewPage::paintEvent(QPaintEvent*) {
    QPainter dc(this);
    PaintPage(dc, size());
}
