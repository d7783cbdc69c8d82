#pragma once
// A page of a print preview: a white sheet with a black edge on which a
// printout paints one page, scaled from the printer page to the gadget's
// size. Page 0 shows an empty sheet.
#include <QWidget>

#include "platform/framework/api.h"
#include "platform/framework/printout.h"

class FRAMEWORK_API TPreviewPage : public QWidget {
public:
    // `device` is the printer page the printout lays its pages out for;
    // `printout` and `pages` must outlive the gadget.
    TPreviewPage(QWidget* parent, TPrintout& printout, const TPrintDevice& device,
                 TPrintPages& pages, int page);

    int GetPageNum() const { return page_; }
    // Shows page `page` from now on (0: none) and repaints.
    void SetPageNumber(int page);

    // Paints the page, scaled to `size`, into `dc` (the gadget's drawing,
    // also used to learn a printout's page count without a window).
    void PaintPage(QPainter& dc, QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPrintout& printout_;
    TPrintDevice device_;
    TPrintPages& pages_;
    int page_;
};
