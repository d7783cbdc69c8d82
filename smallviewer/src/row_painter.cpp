/*
 * Measures the font, places seven column edges by scaling a fixed table with the font's average
 * character width, picks row colors from the palette, and draws a TAB-separated row into six cells
 * between those edges. measure_font's average width feeds column_positions, and field_cell,
 * field_is_cut and draw_row all treat field k's cell as the space from edge k to edge k+1.
 */
#include "row_painter.h"

#include <QFontMetrics>
#include <cmath>

#include "platform/muldiv.h"

namespace brisk {
namespace {

constexpr int kColumnTable[7] = {10, 50, 90, 120, 150, 170, 190};

// Internal leading: what the font's height has above its em size.
int internal_leading(const QFont& font, QPaintDevice* device, const QFontMetrics& metrics) {
    // A pixel-sized font gives its em directly. A point-sized one is converted at 72 points per
    // inch: 9 pt at 96 dpi gives 12 px, so a metrics height of 15 leaves a leading of 3.
    double em =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * device->logicalDpiY() / 72.0;
    return std::max(0, metrics.height() - static_cast<int>(std::lround(em)));
}

}  // namespace

ColumnPositions column_positions(int average_char_width) {
    ColumnPositions positions{};
    for (std::size_t k = 0; k < positions.size(); ++k)
        positions[k] = MulDiv(kColumnTable[k], average_char_width, 2);
    return positions;
}

FontMeasure measure_font(const QFont& font, QPaintDevice* device) {
    QFontMetrics metrics(font, device);
    // The listing's fields are mostly digits; in today's proportional faces
    // digits are wider than the font's average, which would cut dates and
    // sizes, so a digit's width counts when it is the larger.
    const int average =
        std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
    // The leading is added on top of the full height, so the example font gets a line height of 15
    // + 3 = 18.
    return {metrics.height() + internal_leading(font, device, metrics), average};
}

RowColors selected_colors(const QPalette& p) {
    return {p.color(QPalette::Active, QPalette::Highlight),
            p.color(QPalette::Active, QPalette::HighlightedText)};
}
RowColors normal_colors(const QPalette& p) {
    return {p.color(QPalette::Base), p.color(QPalette::Text)};
}
RowColors heading_colors(const QPalette& p) {
    return {p.color(QPalette::Button), p.color(QPalette::Text)};
}

QRect field_cell(const QRect& rect, const ColumnPositions& columns, int k) {
    // One pixel stays free at the top and bottom. The cell also stops one pixel short of the next
    // edge, so neighbouring cells never overlap.
    return {QPoint(rect.left() + columns[k], rect.top() + 1),
            QPoint(rect.left() + columns[k + 1] - 1, rect.bottom() - 1)};
}

bool field_is_cut(const QFontMetrics& metrics, const QString& field, const ColumnPositions& columns,
                  int k) {
    return metrics.horizontalAdvance(field) > columns[k + 1] - columns[k];  // the cell's width
}

void draw_row(QPainter& painter, const QRect& rect, const QString& row,
              const ColumnPositions& columns, const RowColors& colors) {
    // Saving and restoring the painter keeps the pen and the per-cell clip set below out of the
    // caller's painter.
    painter.save();
    painter.fillRect(rect, colors.background);
    painter.setPen(colors.text);
    const QFontMetrics metrics = painter.fontMetrics();
    const QStringList fields = row.split(QLatin1Char('\t'));
    // Fields past the sixth are ignored. A row with fewer fields leaves its later cells showing
    // only the background.
    for (int k = 0; k < 6 && k < fields.size(); ++k) {
        const QRect cell = field_cell(rect, columns, k);
        const QString shown = metrics.elidedText(fields[k], Qt::ElideRight, cell.width());
        const int align = (k == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        // The per-cell clip stops any glyph that overhangs the elided width from spilling into the
        // next column.
        painter.setClipRect(cell);
        painter.drawText(cell, align | Qt::TextSingleLine, shown);
    }
    painter.restore();
}

}  // namespace brisk
