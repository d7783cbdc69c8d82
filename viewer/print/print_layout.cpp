#include "print_layout.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

namespace tolvane {
namespace {

// Distance of a page gadget from the layout area's edges, and between two.
constexpr int kPageMargin = 15;
constexpr int kPageGap = 30;

int RoundedLines(int page_height, int line_height) {
    return line_height > 0 ? (page_height + line_height / 2) / line_height : 0;
}

}  // namespace

int PrintLineHeight(const QFont& font) {
    const QFontMetrics metrics(font);
    const int height = metrics.height() + std::max(0, metrics.leading());
    return height > 0 ? height : 10;
}

int ListRowsPerPage(int page_height, int line_height) {
    return RoundedLines(page_height, line_height) - 5;
}

int ListPageCount(int rows, int rows_per_page) { return rows / rows_per_page + 1; }

int TextLinesPerPage(int page_height, int line_height) {
    return RoundedLines(page_height, line_height) - 1;
}

int TextPageCount(int lines, int lines_per_page) { return lines / lines_per_page + 1; }

QString ExpandTabs(const QString& text) {
    constexpr int kTabWidth = 8;
    QString out;
    for (const QChar c : text) {
        if (c != QLatin1Char('\t')) {
            out += c;
            continue;
        }
        out += QString(kTabWidth - out.size() % kTabWidth, QLatin1Char(' '));
    }
    return out;
}

// The gadget keeps 15 units to the area's left and top. When the area is
// flatter than the page's side ratio, the gadget fills the height (less 15
// units at the bottom) and takes 95 % of the page's width-to-height ratio
// as its width; otherwise it fills the width and takes its height alike.
QRect FirstPreviewPage(QSize area, QSize page) {
    if (page.width() <= 0 || page.height() <= 0) return {};
    const long long small_side = std::min(page.width(), page.height());
    const long long large_side = std::max(page.width(), page.height());
    const long long ratio = small_side * 100 / large_side;
    if (area.height() < ratio * area.width() / 100) {
        const int height = std::max(0, area.height() - 2 * kPageMargin);
        const long long percent = static_cast<long long>(page.width()) * 95 / page.height();
        return {kPageMargin, kPageMargin, static_cast<int>(percent * height / 100), height};
    }
    const int width = std::max(0, area.width() - 2 * kPageMargin);
    const long long percent = static_cast<long long>(page.height()) * 95 / page.width();
    return {kPageMargin, kPageMargin, width, static_cast<int>(percent * width / 100)};
}

QRect SecondPreviewPage(const QRect& first) {
    return {first.x() + first.width() + kPageGap, first.y(), first.width(), first.height()};
}

bool TwoPagesPossible(QSize page) { return page.height() >= page.width(); }

}  // namespace tolvane
