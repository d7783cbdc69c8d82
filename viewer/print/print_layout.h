#pragma once
// The arithmetic of the printed pages and of the print preview's layout:
// line heights, rows and lines per page, page counts, where the preview's
// page gadgets go and what its page indicator reads.
#include <QRect>
#include <QSize>
#include <QString>

class QFont;

namespace tolvane {

// Cell height plus external leading of `font`; 10 when the font has no
// metrics.
int PrintLineHeight(const QFont& font);

// Rows of an archive list on a page `page_height` high: the page in lines
// of `line_height` (rounded) less the five lines of title, header and rule.
// Not positive: not even one row fits.
int ListRowsPerPage(int page_height, int line_height);
// Pages of a list of `rows` rows, `rows_per_page` (> 0) a page. A list
// filling its last page exactly gets one more page with title and header.
int ListPageCount(int rows, int rows_per_page);

// Lines of text on a page (the page in lines, rounded, less one).
int TextLinesPerPage(int page_height, int line_height);
// Pages of a text of `lines` lines, `lines_per_page` (> 0) a page.
int TextPageCount(int lines, int lines_per_page);

// `text` with its tabs expanded to stops every eight characters.
QString ExpandTabs(const QString& text);

// Preview layout, in the layout area's coordinates (one unit a pixel).
// The first page gadget for a printer page of `page` pixels in `area`.
QRect FirstPreviewPage(QSize area, QSize page);
// The second gadget beside `first`.
QRect SecondPreviewPage(const QRect& first);

// Whether two pages can be shown side by side: the page is not landscape.
bool TwoPagesPossible(QSize page);

}  // namespace tolvane
