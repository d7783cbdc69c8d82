#pragma once
// The printout of a listing: on every page the title with its page number,
// the heading row and a rule, then the rows.
#include <QFont>
#include <QPrinter>
#include <QString>
#include <vector>

#include "row_painter.h"

namespace brisk {

struct PageRange {
    int from = 0;  // 0: from the first page
    int to = 0;    // 0: to the last page
    bool contains(int page) const { return page >= from && (to == 0 || page <= to); }
};

struct PageLayout {
    int line_height;
    int margin;
    int row_width;
    int printable_height;  // in layout units, as is everything here
    int printable_width;
    ColumnPositions columns;
    qreal scale;  // device units per layout unit
};

// The page layout in the font's measures. When the columns and the left
// margin are wider than the page, the whole page is scaled down to fit
// them with a right margin like the left one, so that no column is cut off.
PageLayout page_layout(const QFont& font, QPrinter& printer);

// Prints the rows (display text, TAB-separated) with `font`; pages outside
// the range are laid out but not printed. Returns the number of pages
// printed.
int print_listing(QPrinter& printer, const QFont& font, const QString& title,
                  const std::vector<QString>& rows, PageRange range);

}  // namespace brisk
