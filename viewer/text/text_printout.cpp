// The text window's printed pages.
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include "edit_view.h"
#include "platform/framework/printout.h"
#include "print/print_layout.h"

bool tolvaneEditView::PrintoutFits(const QRect& page) const {
    return tolvane::TextLinesPerPage(page.height(), tolvane::PrintLineHeight(TextFont())) >= 1;
}

// Each line at the left edge, one line height below the one before. A line
// wider than the page is cut at the page's edge (it does not end the page:
// the lines after it are printed as well).
void tolvaneEditView::PaintPrintout(QPainter& dc, const QRect& page, TPrintPages& pages) {
    const QFont font = TextFont();
    const int line_height = tolvane::PrintLineHeight(font);
    const int lines_per_page = tolvane::TextLinesPerPage(page.height(), line_height);
    if (lines_per_page < 1) return;
    const QTextDocument* text = GetEditWidget()->document();
    const int line_count = text->blockCount();
    pages.min = 1;
    pages.max = tolvane::TextPageCount(line_count, lines_per_page);
    dc.setFont(font);
    dc.setPen(Qt::black);
    for (int n = TPrintPages::Or1(pages.first); n <= TPrintPages::Or1(pages.last); ++n) {
        const long long first_line = static_cast<long long>(n - 1) * lines_per_page;
        for (int i = 0; i < lines_per_page; ++i) {
            if (first_line + i >= line_count) break;
            const QTextBlock line = text->findBlockByNumber(static_cast<int>(first_line + i));
            if (!line.isValid()) break;
            dc.drawText(QRect(0, i * line_height, page.width(), line_height),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                        tolvane::ExpandTabs(line.text()));
        }
    }
}
