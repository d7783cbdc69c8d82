#pragma once
// How a list row looks: the font ("Arial", 12 pixels, normal weight), the
// row height (the font's cell height x 12 / 10), the column stops p0-p6 and
// the drawing of one row.
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <array>

#include "listing/listing_date.h"
#include "listing_line.h"

class QPainter;

namespace tolvane {

// p0 to p6: s x average character width / 4, rounded, for s = 20, 80, 130,
// 170, 210, 260, 300.
using ColumnStops = std::array<int, 7>;
ColumnStops ColumnStopsFor(int average_char_width);

class RowPainter {
public:
    static constexpr int kIconSize = 12;

    RowPainter();

    const QFont& Font() const { return font_; }
    int RowHeight() const { return row_height_; }
    const ColumnStops& Stops() const { return stops_; }

    // The form the listing writes its dates in (AsGiven until set).
    void SetDateForm(corax::ListingDateForm dates) { dates_ = dates; }
    corax::ListingDateForm DateForm() const { return dates_; }

    // The text column `column` of `line` is drawn with: its bytes as text,
    // the date with its whole year where the listing counts years from 1900.
    // The line itself stays as the listing has it.
    QString ColumnText(const TTolvaneLine& line, std::size_t column) const;

    // Draws `line` into `rect`: white ground; from p0 to the right end the
    // row's background (the highlight when selected, else the base); the
    // name left-aligned at p0, shortened in its middle where it would run
    // into the first column shown; columns 1-5 right-aligned ending at
    // p2-p6; the icon (if not null) at the row's left, 12 x 12.
    void Draw(QPainter& painter, const TTolvaneLine& line, const QPixmap& icon, const QRect& rect,
              bool selected, const QPalette& palette) const;

private:
    QFont font_;
    int row_height_;
    ColumnStops stops_;
    corax::ListingDateForm dates_ = corax::ListingDateForm::AsGiven;
};

}  // namespace tolvane
