#pragma once
// The printout of a child window's view. A page is painted as the view
// would paint a window as large as the page is on the screen (the page's
// size converted from printer to screen pixels), and that window's pixels
// are mapped onto the printer page, independently on both axes: whatever a
// view paints in screen pixels comes out on paper at its size on screen.
// The view's window itself is never resized, so printing leaves what the
// user sees as it was, whether the job succeeds, fails or is cancelled.
#include <QSize>
#include <string>

#include "platform/framework/printout.h"

class TView;
class tolvaneApp;

class APXPrintOut : public TPrintout {
public:
    // `title`: empty for a print job, "Print Preview" for the preview's.
    APXPrintOut(tolvaneApp& app, TView& view, std::string title);

    // The title, or the document's title for a job without one.
    std::string GetJobName() const override;

    // The provisional page range: page 1 up to as many pages as the tallest
    // window the view may have would fill. The view sets the real range
    // when it paints.
    void BeginPrinting() override;
    bool PageHoldsContent() const override;
    bool HasPage(int page) const override;
    void PrintPage(QPainter& dc, int page, const QRect& band) override;

    // The page as a screen window: its size in screen pixels.
    QSize PreparedClientSize() const;

private:
    int WindowLineHeight() const;
    int TallestWindow() const;

    tolvaneApp& app_;
    TView& view_;
};
