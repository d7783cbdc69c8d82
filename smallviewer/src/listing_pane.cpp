/*
 * Builds the client area of the listing window. ListingPane paints the heading band itself and
 * places a QListView below it, whose rows RowDelegate draws from the model's display text and row
 * bytes. The pane owns the font measures, column positions and icon strip. The delegate holds
 * references to the columns and icons, so the pane must outlive it. Sideways scrolling moves the
 * heading with the list, and the selection is read from and cleared on the list's selection model.
 */
#include "listing_pane.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "icon_table.h"
#include "listing/listing_reader.h"
#include "texts.h"

namespace brisk {

RowDelegate::RowDelegate(const ColumnPositions& columns, int line_height, const QPixmap& icons,
                         QObject* parent)
    : QStyledItemDelegate(parent), columns_(columns), line_height_(line_height), icons_(icons) {}

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const RowColors colors =
        selected ? selected_colors(option.palette) : normal_colors(option.palette);
    painter->setFont(option.font);
    // The text is drawn first, then the icon over the row's left edge, centred: a 20-pixel row
    // with a 16-pixel icon puts it 2 pixels down.
    draw_row(*painter, option.rect, index.data(Qt::DisplayRole).toString(), columns_, colors);
    const QByteArray bytes = index.data(kRowBytesRole).toByteArray();
    // The member name is read from the row's listing bytes, the form listing_member_name parses,
    // not from the converted display text.
    const std::optional<int> icon = icon_index(corax::listing_member_name(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    if (icon) {
        const int y = option.rect.top() + (option.rect.height() - kIconHeight) / 2;
        painter->drawPixmap(QPoint(option.rect.left(), y), icons_,
                            QRect(*icon * kIconWidth, 0, kIconWidth, kIconHeight));
    }
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // Every row is as wide as the last column position and one line high, which the list's uniform
    // item sizes rely on.
    return {columns_[6], line_height_};
}

namespace {

// A long name in lines of at most 80 characters: a tool tip does not break
// a name without blanks, and would be wider than the screen.
QString in_lines(const QString& name) {
    constexpr qsizetype kLine = 80;
    QStringList lines;
    // A 200-character name becomes lines of 80, 80 and 40 characters.
    for (qsizetype at = 0; at < name.size(); at += kLine) lines.push_back(name.mid(at, kLine));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

bool RowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                            const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString row = index.data(Qt::DisplayRole).toString();
    // The name is the display text up to its first tab; with no tab, indexOf gives -1 and left(-1)
    // returns the whole row.
    const QString name = row.left(row.indexOf(QLatin1Char('\t')));
    if (field_is_cut(QFontMetrics(option.font), name, columns_, 0))
        QToolTip::showText(event->globalPos(), in_lines(name), view->viewport());
    else
        QToolTip::hideText();
    // True marks the tool tip event as handled, whether a tip was shown or hidden.
    return true;
}

ListingPane::ListingPane(QWidget* parent)
    : QWidget(parent),
      measure_(measure_font(QApplication::font(), this)),
      columns_(column_positions(measure_.average_char_width)),
      icons_(load_icon_strip()),
      model_(new ListingModel(this)),
      list_(new QListView(this)) {
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    list_->setObjectName(QStringLiteral("list%1").arg(kListBoxId));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Uniform sizes let the view take every row's size from one item, which sizeHint keeps
    // constant.
    list_->setUniformItemSizes(true);
    // Columns wider than the window (a narrow screen, a large scale
    // factor) scroll sideways, the heading with them.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(list_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { update(0, 0, width(), measure_.line_height); });
    // The delegate is parented to the list and reads columns_ and icons_ by reference, so both
    // must stay in place for the pane's lifetime.
    list_->setItemDelegate(new RowDelegate(columns_, measure_.line_height, icons_, list_));
    list_->setModel(model_);
    setFocusProxy(list_);
}

void ListingPane::set_rows(std::string listing, corax::ListingDateForm dates) {
    model_->set_listing(std::move(listing), dates);
    // The first row is selected, so the keys move from there at once.
    if (model_->rowCount() > 0) list_->setCurrentIndex(model_->index(0));
}

std::optional<int> ListingPane::selected_index() const {
    const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return std::nullopt;
    // In single selection mode at most one index is selected; its row is taken.
    return selected.front().row();
}

std::string ListingPane::selected_row() const {
    const std::optional<int> row = selected_index();
    return row ? std::string(model_->row_bytes(*row)) : std::string();
}

void ListingPane::remove_selected_row() {
    const std::optional<int> row = selected_index();
    if (!row) return;
    model_->removeRows(*row, 1);
    // The view moves the selection to a neighbour; a deleted member leaves
    // nothing selected, so a second Delete cannot hit another member.
    list_->selectionModel()->clearSelection();
}

QSize ListingPane::size_for_rows() const {
    const int border = list_->frameWidth();
    // The height counts one line for the heading plus one per row: 10 rows at 16 pixels with a
    // 1-pixel frame give 16 * 11 + 2 = 178.
    return {columns_[6] + 2 * border, measure_.line_height * (1 + model_->rowCount()) + 2 * border};
}

void ListingPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(QApplication::font());
    // Offset by the list's border, so that the headings stand over their columns.
    const int left = list_->frameWidth() - list_->horizontalScrollBar()->value();
    // The band is at least as wide as all the columns, so headings past the window's edge are
    // drawn when scrolled into view.
    const QRect band(left, 0, std::max(width() - left, columns_[6]), measure_.line_height);
    draw_row(painter, band, text(kStrHeading), columns_, heading_colors(palette()));
}

void ListingPane::resizeEvent(QResizeEvent*) {
    // The list starts one line down, leaving the top line to the heading that paintEvent draws.
    list_->setGeometry(0, measure_.line_height, width(), height() - measure_.line_height);
}

}  // namespace brisk
