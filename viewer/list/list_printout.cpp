// The archive list's printed pages.
#include <QPainter>
#include <QPalette>
#include <QStringList>

#include "list_ids.h"
#include "list_resources.h"
#include "list_view.h"
#include "platform/framework/document.h"
#include "platform/framework/format_text.h"
#include "platform/framework/printout.h"
#include "platform/ui/display_text.h"
#include "print/print_layout.h"

namespace {

// Rows, title and header above them, and the rule under the header.
constexpr int kLinesAboveRows = 5;
// Width of the title rectangle and of each printed row rectangle.
constexpr int kRowRight = 10000;
// The formatted title is cut to this many characters.
constexpr int kTitleLimit = 199;

// Paper is white and the ink black, whatever the screen's colours are.
QPalette PaperPalette() {
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    // Highlight colours are set too, so no colour of a printed row comes from the screen palette.
    palette.setColor(QPalette::Highlight, Qt::white);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

}  // namespace

bool tolvaneListView::PrintoutFits(const QRect& page) const {
    // A page fits when ListRowsPerPage leaves at least one row after the lines above the rows.
    return tolvane::ListRowsPerPage(page.height(), tolvane::PrintLineHeight(painter_.Font())) > 0;
}

void tolvaneListView::PaintPrintout(QPainter& dc, const QRect& page, TPrintPages& pages) {
    const int line_height = tolvane::PrintLineHeight(painter_.Font());
    const int rows_per_page = tolvane::ListRowsPerPage(page.height(), line_height);
    // With no room for a row, pages keeps its min and max and nothing is drawn.
    if (rows_per_page <= 0) return;
    const int page_count = tolvane::ListPageCount(GetCount(), rows_per_page);
    pages.min = 1;
    pages.max = page_count;
    dc.setFont(painter_.Font());
    for (int n = TPrintPages::Or1(pages.first); n <= TPrintPages::Or1(pages.last); ++n)
        PaintListPage(dc, n, page_count, rows_per_page, line_height);
}

void tolvaneListView::PaintListPage(QPainter& dc, int page, int page_count, int rows_per_page,
                                    int line_height) {
    const tolvane::ColumnStops& stops = painter_.Stops();
    const int h = line_height;
    dc.setPen(Qt::black);

    const QString document = platform::ui::display_text(GetDocument().GetTitle());
    const std::string title = FormatText(
        tolvane::ListString(tolvane::kStrPrintTitle),
        {document.toStdString(), static_cast<long long>(page), static_cast<long long>(page_count)});
    dc.drawText(QRect(stops[0], 0, kRowRight, h), Qt::AlignLeft | Qt::AlignTop,
                QString::fromUtf8(title).left(kTitleLimit));

    PaintListHeader(dc, h);
    // The rule runs from the first to the last column stop, 2 units above the first row, which
    // starts at line kLinesAboveRows.
    dc.drawLine(stops[0], kLinesAboveRows * h - 2, stops[6], kLinesAboveRows * h - 2);

    const QPalette paper = PaperPalette();
    // Page 3 at 40 rows per page starts at row 80. The loop stops at the listing's end, so the
    // last page may be short.
    const long long first_row = static_cast<long long>(page - 1) * rows_per_page;
    for (int i = 0; i < rows_per_page; ++i) {
        if (first_row + i >= GetCount()) break;
        const TTolvaneLine* line = GetLine(static_cast<int>(first_row + i));
        if (!line) break;
        // IconIdOf routes a row on first use, so printing may route rows the screen never showed.
        const unsigned icon = IconIdOf(*line);
        painter_.Draw(dc, *line, icon ? tolvane::ListBitmap(icon) : QPixmap(),
                      QRect(0, h * (i + kLinesAboveRows), kRowRight, h), false, paper);
    }
}

// The header's first part over the names, word-wrapped and left-aligned;
// the next five over the columns, word-wrapped and right-aligned. The blank
// after each hyphen lets a header word break onto a second line.
void tolvaneListView::PaintListHeader(QPainter& dc, int h) const {
    const tolvane::ColumnStops& stops = painter_.Stops();
    const QStringList parts =
        QString::fromUtf8(tolvane::ListString(tolvane::kStrPrintHeader)).split(QLatin1Char('|'));
    // The header spans the lines between title and rule: with h = 20 it covers 25 to 89, and the
    // rule lies at 98.
    const int top = h + 5;
    const int bottom = 4 * h + 10;
    if (!parts.isEmpty())
        dc.drawText(QRect(QPoint(stops[0], top), QPoint(stops[1] - 5 - 1, bottom - 1)),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, parts[0]);
    // Part j-1 is drawn right-aligned between stops[j-1]+5 and stops[j], so part 1 ends at
    // stops[1] and part 5 at stops[6]. A header with fewer parts ends the loop early.
    for (std::size_t j = 2; j <= 6; ++j) {
        const qsizetype part = static_cast<qsizetype>(j) - 1;
        if (part >= parts.size()) break;
        dc.drawText(QRect(QPoint(stops[j - 1] + 5, top), QPoint(stops[j] - 1, bottom - 1)),
                    Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap, parts[part]);
    }
}
