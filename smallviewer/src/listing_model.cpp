/*
 * Serves an archive listing to Qt views as one string plus a vector of row views into it.
 * set_listing replaces both inside a model reset; data builds display text per request, writing
 * the whole year where the listing counts from 1900. removeRows drops views only and leaves the
 * listing text as it is.
 */
#include "listing_model.h"

#include <QByteArray>

#include "listing/listing_reader.h"
#include "platform/ui/display_text.h"

namespace brisk {

ListingModel::ListingModel(QObject* parent) : QAbstractListModel(parent) {}

void ListingModel::set_listing(std::string listing, corax::ListingDateForm dates) {
    beginResetModel();
    listing_ = std::move(listing);
    dates_ = dates;
    // The views are taken only now: moving a short string moves its bytes.
    rows_ = corax::listing_rows(listing_);
    endResetModel();
}

std::string_view ListingModel::row_bytes(int row) const {
    // There is no bounds check: the caller must pass a row below rowCount().
    return rows_[static_cast<std::size_t>(row)];
}

int ListingModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
    // Only top-level indexes belonging to this model are answered; anything else yields an empty
    // QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const std::string_view row = row_bytes(index.row());
    switch (role) {
        case Qt::DisplayRole: return display_row(row);
        case kRowBytesRole: return QByteArray(row.data(), static_cast<qsizetype>(row.size()));
        default: return {};
    }
}

// The row with its date as shown: only a date that changes makes a copy of
// the row.
QString ListingModel::display_row(std::string_view row) const {
    if (dates_ != corax::ListingDateForm::YearsSince1900) return platform::ui::display_text(row);
    const std::string_view date = corax::listing_fields(row)[corax::kListingDateField];
    corax::FullYearDate full_year;
    const std::string_view shown = full_year.of(date);
    // The same data pointer means the date was left as it was, so no copy of the row is needed.
    if (shown.data() == date.data()) return platform::ui::display_text(row);
    const std::size_t at = static_cast<std::size_t>(date.data() - row.data());
    std::string text;
    text.reserve(row.size() + shown.size() - date.size());
    text.append(row.substr(0, at)).append(shown).append(row.substr(at + date.size()));
    return platform::ui::display_text(text);
}

bool ListingModel::removeRows(int row, int count, const QModelIndex& parent) {
    // With three rows, row 1 and count 2 is accepted because 2 <= 3 - 1, while count 3 is refused.
    if (parent.isValid() || row < 0 || count <= 0 || count > rowCount() - row) return false;
    beginRemoveRows({}, row, row + count - 1);
    const auto first = rows_.begin() + row;
    rows_.erase(first, first + count);
    endRemoveRows();
    return true;
}

}  // namespace brisk
