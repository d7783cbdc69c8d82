#pragma once
// The window's client area: the heading row at the top and the owner-drawn
// list of members below it.
#include <QListView>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <optional>
#include <string>

#include "listing_model.h"
#include "row_painter.h"

namespace brisk {

class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(const ColumnPositions& columns, int line_height, const QPixmap& icons,
                QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A name cut in its column shows in full as the row's tool tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    const ColumnPositions& columns_;
    int line_height_;
    const QPixmap& icons_;
};

class ListingPane : public QWidget {
public:
    explicit ListingPane(QWidget* parent);

    QListView* list() const { return list_; }
    ListingModel* model() const { return model_; }
    int line_height() const { return measure_.line_height; }
    const ColumnPositions& columns() const { return columns_; }

    // Shows the rows of `listing`, the archive's listing text, whose dates
    // are written in the form `dates`.
    void set_rows(std::string listing,
                  corax::ListingDateForm dates = corax::ListingDateForm::AsGiven);
    // The listing bytes of the selected row; empty when none is selected.
    std::string selected_row() const;
    void remove_selected_row();

    // The client size that shows the heading and every row.
    QSize size_for_rows() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<int> selected_index() const;

    FontMeasure measure_;
    ColumnPositions columns_;
    QPixmap icons_;
    ListingModel* model_;
    QListView* list_;
};

}  // namespace brisk
