#pragma once
// The rows of an archive listing as an item model. The listing text is held
// once and each row is a view into it; a row's display text is made only
// when a view asks for it, so that a listing of any length loads at the
// cost of one view per row. Rows keep the listing's order.
#include <QAbstractListModel>
#include <string>
#include <string_view>
#include <vector>

#include "listing/listing_date.h"

namespace brisk {

// Item data role holding a row's listing bytes (QByteArray).
constexpr int kRowBytesRole = Qt::UserRole + 1;

class ListingModel : public QAbstractListModel {
public:
    explicit ListingModel(QObject* parent);

    // Replaces the rows with those of `listing` (rows as the listing
    // reader splits them), whose dates are written in the form `dates`.
    void set_listing(std::string listing,
                     corax::ListingDateForm dates = corax::ListingDateForm::AsGiven);
    // The listing bytes of `row`; valid until the listing is replaced.
    std::string_view row_bytes(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the row as text (UTF-8, or Latin-1 when not valid
    // UTF-8), its date with the whole year where the listing counts years
    // from 1900; kRowBytesRole: the row's bytes, as the listing has them.
    QVariant data(const QModelIndex& index, int role) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    QString display_row(std::string_view row) const;

    std::string listing_;
    corax::ListingDateForm dates_ = corax::ListingDateForm::AsGiven;
    std::vector<std::string_view> rows_;  // views into listing_
};

}  // namespace brisk
