#include "listing_model.h"

#include <QByteArray>

#include "listing/listing_reader.h"
#include "platform/ui/display_text.h"

namespace brisk {

ListingModel::ListingModel(QObject* parent) : QAbstractListModel(parent) {}

void ListingModel::set_listing(std::string listing) {
    beginResetModel();
    listing_ = std::move(listing);
    // The views are taken only now: moving a short string moves its bytes.
    rows_ = corax::listing_rows(listing_);
    endResetModel();
}

std::string_view ListingModel::row_bytes(int row) const {
    return rows_[static_cast<std::size_t>(row)];
}

int ListingModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const std::string_view row = row_bytes(index.row());
    switch (role) {
        case Qt::DisplayRole: return platform::ui::display_text(row);
        case kRowBytesRole: return QByteArray(row.data(), static_cast<qsizetype>(row.size()));
        default: return {};
    }
}

bool ListingModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || count > rowCount() - row) return false;
    beginRemoveRows({}, row, row + count - 1);
    const auto first = rows_.begin() + row;
    rows_.erase(first, first + count);
    endRemoveRows();
    return true;
}

}  // namespace brisk
