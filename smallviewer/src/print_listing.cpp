/*
 * Prints listing rows page by page, with a title and heading on each page. page_layout measures
 * the font on the printer and scales the drawing down when the columns do not fit. print_listing
 * then walks every row and counts every page, even pages outside the requested range. It begins
 * the painter on the first printed page and asks for a new page for each later one.
 */
#include "print_listing.h"

#include <QApplication>
#include <QPainter>

#include "row_painter.h"
#include "texts.h"

namespace brisk {

PageLayout page_layout(const QFont& font, QPrinter& printer) {
    const FontMeasure m = measure_font(font, &printer);
    PageLayout layout{m.line_height,
                      6 * m.average_char_width,
                      80 * m.average_char_width,
                      printer.height(),
                      printer.width(),
                      column_positions(m.average_char_width),
                      1.0};
    const int needed = layout.margin + layout.columns[6];
    // When margin and columns are wider than the page, everything is drawn scaled: needed 1200
    // plus margin 60 on a 1000-pixel page gives scale 1000/1260, and the printable sizes become
    // those of the unscaled space.
    if (needed > layout.printable_width && layout.printable_width > 0) {
        layout.scale = qreal(layout.printable_width) / (needed + layout.margin);
        layout.printable_width = needed + layout.margin;
        layout.printable_height = static_cast<int>(printer.height() / layout.scale);
    }
    return layout;
}

namespace {

void draw_page_head(QPainter& painter, const PageLayout& layout, const QString& title, int page) {
    const QPalette palette = QApplication::palette();
    const int lh = layout.line_height;
    painter.setPen(palette.color(QPalette::Text));
    // The page suffix text is a printf format that receives the page number.
    const QString head = title + QString::asprintf(string_bytes(kStrPageSuffix), page);
    painter.drawText(QRect(layout.margin, 2 * lh, layout.printable_width - layout.margin, lh),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, head);
    draw_row(painter, QRect(layout.margin, 4 * lh, layout.columns[6], lh), text(kStrHeading),
             layout.columns, heading_colors(palette));
    painter.setPen(palette.color(QPalette::Text));
    // The rule under the heading lies on the last pixel line of the heading band.
    painter.drawLine(layout.margin + layout.columns[0], 5 * lh - 1,
                     layout.margin + layout.columns[6], 5 * lh - 1);
}

}  // namespace

int print_listing(QPrinter& printer, const QFont& font, const QString& title,
                  const std::vector<QString>& rows, PageRange range) {
    const PageLayout layout = page_layout(font, printer);
    const int lh = layout.line_height;
    const RowColors colors = normal_colors(QApplication::palette());
    QPainter painter;
    int page = 0;
    int printed = 0;
    bool printing = false;
    int y = 0;
    for (const QString& row : rows) {
        // A new page starts before the first row and whenever y passes four lines above the
        // printable height; skipped pages still advance y, so page numbers match a full print.
        if (page == 0 || y > layout.printable_height - 4 * lh) {
            ++page;
            y = 5 * lh;
            printing = range.contains(page);
            if (printing) {
                // The first printed page begins the painter on the printer, and later pages call
                // newPage; if either fails, printing stops with the pages done so far.
                if (printed == 0 ? !painter.begin(&printer) : !printer.newPage()) break;
                ++printed;
                painter.resetTransform();
                painter.scale(layout.scale, layout.scale);
                painter.setFont(font);
                draw_page_head(painter, layout, title, page);
            }
        }
        if (printing)
            draw_row(painter,
                     QRect(layout.margin, y, std::max(layout.row_width, layout.columns[6]), lh),
                     row, layout.columns, colors);
        y += lh;
    }
    if (painter.isActive()) painter.end();
    // The number of pages printed: zero when no page fell in the range or the painter could not
    // begin.
    return printed;
}

}  // namespace brisk
