/*
 * Prints a view through the framework's printout hooks. PreparedClientSize measures the printer
 * page in screen pixels. BeginPrinting sets a provisional page range from that height, the line
 * height and the tallest window the view may have. PrintPage scales the painter from those screen
 * pixels to printer pixels, converts the band back into window pixels, and asks the view to paint
 * a single page. Around that call, PrintPage narrows the shared range's first and last to that
 * page and then puts them back.
 */
#include "print/apx_printout.h"

#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/tolvane_app.h"
#include "platform/framework/document.h"
#include "platform/framework/edit_view.h"
#include "platform/framework/list_view.h"
#include "platform/framework/view.h"
#include "print/print_layout.h"

namespace {

// List and text windows may be made this tall while they print.
constexpr int kPrintingWindowLimit = 32000;

// Rescales `value` from `from` units to `to` units, rounded to nearest; a non-positive `from`
// returns `value` unchanged. E.g. 2480 printer pixels at 300 dpi on a 96 dpi screen: 2480 * 96 /
// 300 = 793.6, so 794.
int ScaledRounded(int value, int to, int from) {
    return from > 0 ? static_cast<int>(std::lround(static_cast<double>(value) * to / from)) : value;
}

// The font a window without one of its own is measured with.
QFont DefaultPrintFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    return font;
}

}  // namespace

APXPrintOut::APXPrintOut(tolvaneApp& app, TView& view, std::string title)
    : TPrintout(std::move(title)), app_(app), view_(view) {}

std::string APXPrintOut::GetJobName() const {
    return GetTitle().empty() ? view_.GetDocument().GetTitle() : GetTitle();
}

QSize APXPrintOut::PreparedClientSize() const {
    const QWidget* window = view_.GetWindow();
    // Without a window, the screen counts as 96 dpi on both axes.
    const int screen_x = window ? window->logicalDpiX() : 96;
    const int screen_y = window ? window->logicalDpiY() : 96;
    const TPrintDevice& device = Device();
    return {ScaledRounded(device.page.width(), screen_x, device.dpi_x),
            ScaledRounded(device.page.height(), screen_y, device.dpi_y)};
}

int APXPrintOut::WindowLineHeight() const {
    const QWidget* window = view_.GetWindow();
    // Only a font set explicitly on the window (WA_SetFont) counts; an inherited one is measured
    // as the default 12-pixel Arial.
    if (window && window->testAttribute(Qt::WA_SetFont))
        return tolvane::PrintLineHeight(window->font());
    return tolvane::PrintLineHeight(DefaultPrintFont());
}

int APXPrintOut::TallestWindow() const {
    // List and text views may grow to kPrintingWindowLimit while printing, so the screen does not
    // bound them. Other views are bounded by their screen's height, or by the limit when there is
    // no screen.
    if (dynamic_cast<const TListView*>(&view_) || dynamic_cast<const TEditView*>(&view_))
        return kPrintingWindowLimit;
    const QWidget* window = view_.GetWindow();
    const QScreen* screen = window ? window->screen() : nullptr;
    return screen ? screen->size().height() : kPrintingWindowLimit;
}

void APXPrintOut::BeginPrinting() {
    TPrintPages* pages = Pages();
    if (!pages) return;
    // At least one line per page, so the division below never divides by zero. E.g. a 794-pixel
    // page with 16-pixel lines gives 49 lines; 32000 / 49 = 653, so max is 654.
    const int lines_per_page = std::max(1, PreparedClientSize().height() / WindowLineHeight());
    pages->min = 1;
    pages->max = std::max(1, TallestWindow() / lines_per_page) + 1;
}

bool APXPrintOut::PageHoldsContent() const {
    return view_.PrintoutFits(QRect(QPoint(0, 0), PreparedClientSize()));
}

bool APXPrintOut::HasPage(int page) const {
    const TPrintPages* pages = Pages();
    return pages && page >= TPrintPages::Or1(pages->min) && page <= TPrintPages::Or1(pages->max);
}

void APXPrintOut::PrintPage(QPainter& dc, int page, const QRect& band) {
    TPrintPages* pages = Pages();
    const QSize client = PreparedClientSize();
    const QSize device = Device().page;
    // Empty sizes return here, before the divisions by the client's width and height.
    if (!pages || client.isEmpty() || device.isEmpty()) return;
    dc.save();
    // The window's pixels onto the printer page, each axis on its own.
    const double scale_x = static_cast<double>(device.width()) / client.width();
    const double scale_y = static_cast<double>(device.height()) / client.height();
    dc.scale(scale_x, scale_y);
    // The band arrives in printer pixels; dividing by the scale gives the same strip in the window
    // pixels the view paints in.
    const QRect logical_band(static_cast<int>(std::lround(band.x() / scale_x)),
                             static_cast<int>(std::lround(band.y() / scale_y)),
                             static_cast<int>(std::lround(band.width() / scale_x)),
                             static_cast<int>(std::lround(band.height() / scale_y)));
    // The view reads first and last as the page to paint. Only those two are put back afterwards,
    // so min and max the view sets while painting stay.
    const TPrintPages saved = *pages;
    pages->first = pages->last = page;
    // Paints only while PrintNesting is above zero, a printer exists, and the band covers at least
    // one window pixel.
    if (app_.PrintNesting > 0 && app_.HasPrinter() && !logical_band.isEmpty())
        view_.PaintPrintout(dc, logical_band, *pages);
    pages->first = saved.first;
    pages->last = saved.last;
    dc.restore();
}
