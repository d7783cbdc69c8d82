/*
 * Shows a sorted, read-only list of rows in a QListView. The Model owns the rows and tells Qt of
 * each insert, removal and reset, but it supplies no item data. Instead, the Delegate asks the
 * TListView to draw each row through DrawRow, and the row height is kept in the delegate. AddRow
 * places each row by CompareRows. Enter and double-click both lead to EvRowDoubleClick. Editing
 * commands are taken and kept disabled, and copy puts the selected row's text on the clipboard.
 */
#include "platform/framework/list_view.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/framework/framework_ids.h"
#include "platform/ui/display_text.h"
#include "view_window.h"

// The rows, in order; the list shows them through this model.
class TListView::Model : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // A flat list: only the invisible root has children.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    // No role has data, so the list's own text rendering shows nothing; everything visible comes
    // from the delegate.
    QVariant data(const QModelIndex& index, int role) const override { return {}; }

    // position must lie in [0, Count()]. The begin/end pair lets the attached list keep its
    // selection in step. The position is returned so that AddRow can report the new row's index.
    int Insert(int position, std::unique_ptr<TListRow> row) {
        beginInsertRows({}, position, position);
        rows_.insert(rows_.begin() + position, std::move(row));
        endInsertRows();
        return position;
    }
    void Remove(int position) {
        beginRemoveRows({}, position, position);
        rows_.erase(rows_.begin() + position);
        endRemoveRows();
    }
    void Clear() {
        beginResetModel();
        rows_.clear();
        endResetModel();
    }
    int Count() const { return static_cast<int>(rows_.size()); }
    // Out-of-range positions, including -1 from an empty selection, give nullptr.
    const TListRow* At(int position) const {
        return position >= 0 && position < Count() ? rows_[static_cast<std::size_t>(position)].get()
                                                   : nullptr;
    }
    const std::vector<std::unique_ptr<TListRow>>& Rows() const { return rows_; }

private:
    std::vector<std::unique_ptr<TListRow>> rows_;
};

// Hands the drawing of each row to the view; every row has the same height.
class TListView::Delegate : public QStyledItemDelegate {
public:
    Delegate(TListView& view, QObject* parent) : QStyledItemDelegate(parent), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // A row that is no longer there is simply not drawn.
        const TListRow* row = view_.GetRow(index.row());
        if (!row) return;
        painter->save();
        view_.DrawRow(*painter, *row, option.rect, (option.state & QStyle::State_Selected) != 0);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Only the height matters. With uniform item sizes, the list lays out every row at
        // height_.
        return {1, height_};
    }
    // Row height in pixels. It is set from the font's line spacing at construction and later by
    // SetRowHeight.
    int height_ = 0;

private:
    TListView& view_;
};

// The list window: double-click and Enter open a row.
class TListView::Widget : public QListView {
public:
    explicit Widget(TListView& view) : view_(view) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setUniformItemSizes(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        connect(this, &QListView::doubleClicked, this,
                [this](const QModelIndex& index) { view_.EvRowDoubleClick(index.row()); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Enter on the current row acts like a double-click. Other keys, and Enter with no current
        // row, get the list's normal handling.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            currentIndex().isValid()) {
            view_.EvRowDoubleClick(currentIndex().row());
            return;
        }
        QListView::keyPressEvent(event);
    }

private:
    TListView& view_;
};

TListView::TListView(TDocument& doc) : TView(doc), window_(new Widget(*this)) {
    // The model and delegate are parented to the window, so Qt deletes them together with it.
    model_ = new Model(window_);
    window_->setModel(model_);
    auto* delegate = new Delegate(*this, window_);
    // The starting row height is one text line in the list's font.
    delegate->height_ = window_->fontMetrics().lineSpacing();
    window_->setItemDelegate(delegate);
}

TListView::~TListView() {
    // The delegate holds a reference to this TListView, so it is detached before the window is
    // handed to ReleaseViewWindow.
    window_->setItemDelegate(nullptr);  // nothing draws through this view any more
    framework_detail::ReleaseViewWindow(window_);
}

QWidget* TListView::GetWindow() const { return window_; }
QListView* TListView::GetListWidget() const { return window_; }

// The result of LoadData is the result of Initialize.
bool TListView::Initialize() { return LoadData(); }

void TListView::DrawRow(QPainter& painter, const TListRow& row, const QRect& rect, bool selected) {
    const QPalette& palette = window_->palette();
    // Selected rows use the palette's highlight colours; all other rows use base and text.
    painter.fillRect(rect, selected ? palette.highlight() : palette.base());
    painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                     platform::ui::display_text(RowText(row)));
}

int TListView::AddRow(std::unique_ptr<TListRow> row) {
    // A null row is refused with -1 and nothing is added.
    if (!row) return -1;
    const auto& rows = model_->Rows();
    // After the last row that does not sort behind the new one.
    const auto it = std::upper_bound(
        rows.begin(), rows.end(), row,
        [this](const std::unique_ptr<TListRow>& a, const std::unique_ptr<TListRow>& b) {
            return CompareRows(*a, *b) < 0;
        });
    return model_->Insert(static_cast<int>(it - rows.begin()), std::move(row));
}

void TListView::RemoveRow(int index) {
    if (index >= 0 && index < model_->Count()) model_->Remove(index);
}

void TListView::ClearList() { model_->Clear(); }
int TListView::GetCount() const { return model_->Count(); }
const TListRow* TListView::GetRow(int index) const { return model_->At(index); }

int TListView::GetSelIndex() const {
    const QModelIndexList selected = window_->selectionModel()->selectedIndexes();
    // The list allows single selection only, so there is at most one index; -1 means no row is
    // selected.
    return selected.isEmpty() ? -1 : selected.front().row();
}

void TListView::SetSelIndex(int index) {
    // Any out-of-range index, -1 included, clears the selection. Otherwise the row becomes both
    // current and the only selected row.
    if (index < 0 || index >= model_->Count()) {
        window_->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex target = model_->index(index);
    window_->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
}

void TListView::SetTopIndex(int index) {
    if (index >= 0 && index < model_->Count())
        window_->scrollTo(model_->index(index), QAbstractItemView::PositionAtTop);
}

void TListView::SetRowHeight(int height) {
    // The list's delegate is the Delegate installed by the constructor.
    auto* delegate = static_cast<Delegate*>(window_->itemDelegate());
    delegate->height_ = std::max(1, height);
    // Heights below 1 become 1. doItemsLayout lays the rows out again so the new uniform height
    // takes effect.
    window_->doItemsLayout();
}

int TListView::GetRowHeight() const {
    return static_cast<Delegate*>(window_->itemDelegate())->height_;
}

bool TListView::EvCommand(unsigned id) {
    switch (id) {
        case CM_EDITCOPY: {
            // Copy with no selection does nothing but still counts as handled.
            if (const TListRow* row = GetRow(GetSelIndex()))
                QApplication::clipboard()->setText(platform::ui::display_text(RowText(*row)));
            return true;
        }
        case CM_EDITUNDO:
        case CM_EDITCUT:
        case CM_EDITPASTE:
        case CM_EDITDELETE:
        case CM_EDITCLEAR:
        case CM_EDITADD:
        case CM_EDITEDIT: return true;  // a read-only list changes nothing
        default: return false;
    }
}

bool TListView::EvCommandEnable(TCommandEnabler& ce) {
    switch (ce.GetId()) {
        // Copy is enabled only while a row is selected.
        case CM_EDITCOPY: ce.Enable(GetSelIndex() >= 0); return true;
        case CM_EDITUNDO:
        case CM_EDITCUT:
        case CM_EDITPASTE:
        case CM_EDITDELETE:
        case CM_EDITCLEAR:
        case CM_EDITADD:
        case CM_EDITEDIT: ce.Enable(false); return true;
        default: return false;
    }
}
