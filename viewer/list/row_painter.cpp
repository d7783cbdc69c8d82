/*
 * Draws one list row in a fixed 12-pixel Arial font. Column stops scale with the font's average
 * character width. Columns 1 to 5 are right-aligned at their stops, and the name takes the room
 * left over, elided in the middle when too wide. The date column is rewritten with a full year
 * when the form set by SetDateForm counts years from 1900.
 */
#include "row_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/ui/display_text.h"

namespace tolvane {

ColumnStops ColumnStopsFor(int average_char_width) {
    constexpr std::array<int, 7> kSteps{20, 80, 130, 170, 210, 260, 300};
    ColumnStops stops{};
    for (std::size_t i = 0; i < kSteps.size(); ++i)
        stops[i] = (kSteps[i] * average_char_width + 2) / 4;
    return stops;
}

RowPainter::RowPainter() : font_(QStringLiteral("Arial")) {
    font_.setPixelSize(12);
    font_.setWeight(QFont::Normal);
    const QFontMetrics metrics(font_);
    // Rows get a fifth more than the font height: a height of 14 gives 16.
    row_height_ = metrics.height() * 12 / 10;
    stops_ = ColumnStopsFor(metrics.averageCharWidth());
}

QString RowPainter::ColumnText(const TTolvaneLine& line, std::size_t column) const {
    const std::string_view text = line.Column(column);
    // Only the date column under that form is converted; every other column shows as read.
    if (column != corax::kListingDateField || dates_ != corax::ListingDateForm::YearsSince1900)
        return platform::ui::display_text(text);
    corax::FullYearDate full_year;
    return platform::ui::display_text(full_year.of(text));
}

void RowPainter::Draw(QPainter& painter, const TTolvaneLine& line, const QPixmap& icon,
                      const QRect& rect, bool selected, const QPalette& palette) const {
    const QColor background = selected ? palette.highlight().color() : palette.base().color();
    const QColor text = selected ? palette.highlightedText().color() : palette.text().color();
    const int left = rect.left();
    const int top = rect.top();
    const int height = rect.height();

    // The strip left of stops_[0], where the icon goes, stays white even for a selected row.
    painter.fillRect(rect, Qt::white);
    painter.setFont(font_);
    const QFontMetrics metrics(font_);
    const int p0 = left + stops_[0];
    painter.fillRect(QRect(p0, top, std::max(0, rect.right() + 1 - p0), height), background);
    painter.setPen(text);

    // Columns 1-5, right-aligned; the name may use the room left of the
    // first of them that shows anything.
    int name_end = rect.right() + 1;
    for (std::size_t column = 1; column < TTolvaneLine::kColumns; ++column) {
        const QString value = ColumnText(line, column);
        if (value.isEmpty()) continue;
        // Column c ends at stops_[c+1], so size ends at stops_[2] and time at stops_[6].
        const int right = left + stops_[column + 1];
        const int width = metrics.horizontalAdvance(value);
        painter.drawText(QRect(right - width, top, width, height), Qt::AlignRight | Qt::AlignTop,
                         value);
        // The name ends one average character before the leftmost value shown; with no values it
        // may reach the rectangle's right edge.
        name_end = std::min(name_end, right - width - metrics.averageCharWidth());
    }

    const QString name = platform::ui::display_text(line.Name());
    const int name_room = std::max(0, name_end - p0);
    const QString shown = metrics.horizontalAdvance(name) <= name_room
                              ? name
                              : metrics.elidedText(name, Qt::ElideMiddle, name_room);
    painter.drawText(QRect(p0, top, name_room, height), Qt::AlignLeft | Qt::AlignTop, shown);

    // The icon is drawn last, kIconSize square, at the row's top-left corner over the white strip.
    if (!icon.isNull()) painter.drawPixmap(QRect(left, top, kIconSize, kIconSize), icon);
}

}  // namespace tolvane
