// The listing as the viewer's list model: rows split by the listing reader,
// kept as the listing's bytes and shown as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/listing_reader.h"
#include "listing_model.h"

using brisk::kRowBytesRole;
using brisk::ListingModel;

namespace {

// Collects every row's stored bytes through kRowBytesRole, in row order.
std::vector<std::string> row_bytes(const ListingModel& model) {
    std::vector<std::string> rows;
    for (int i = 0; i < model.rowCount(); ++i)
        rows.push_back(model.index(i).data(kRowBytesRole).toByteArray().toStdString());
    return rows;
}

}  // namespace

// Any run of CR and LF counts as one break. Empty rows are dropped, and a last row without a break
// is kept.
TEST(ListingModel, RowsSplitAtRunsOfCrAndLf) {
    using Rows = std::vector<std::string>;
    struct Case {
        std::string text;
        Rows rows;
    };
    const Case cases[] = {
        {"", {}},
        {"\r\n\n", {}},
        {"a\t1\t\n", {"a\t1\t"}},  // short enough to live inside the string itself
        {"a\t\nb\t\n", {"a\t", "b\t"}},
        {"\r\na\r\r\n\nb", {"a", "b"}},
        {"a\rb\n\rc", {"a", "b", "c"}},
        {std::string(300, 'n') + "\t1\t\n", {std::string(300, 'n') + "\t1\t"}},
    };
    // One model is reused for all cases. Each set_listing must replace every earlier row, or a
    // later case would see extra rows.
    ListingModel model(nullptr);
    for (const Case& c : cases) {
        model.set_listing(c.text);
        EXPECT_EQ(row_bytes(model), c.rows) << c.text;
        // These rows are plain ASCII, so their display text must equal their bytes.
        for (int i = 0; i < model.rowCount(); ++i)
            EXPECT_EQ(model.index(i).data(Qt::DisplayRole).toString().toStdString(),
                      c.rows[static_cast<std::size_t>(i)]);
    }
}

TEST(ListingModel, RowsShowAsUtf8OrElseLatin1AndKeepTheirBytes) {
    ListingModel model(nullptr);
    // The first row is valid UTF-8. The lone byte of the second row is not, so it falls back to
    // Latin-1, and both rows show the same letter.
    model.set_listing("\xC3\x84.TXT\t1\t\n\xC4.TXT\t2\t\n");
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0).data(Qt::DisplayRole).toString(), QString::fromUtf8("Ä.TXT\t1\t"));
    EXPECT_EQ(model.index(1).data(Qt::DisplayRole).toString(), QString::fromUtf8("Ä.TXT\t2\t"));
    EXPECT_EQ(row_bytes(model), (std::vector<std::string>{"\xC3\x84.TXT\t1\t", "\xC4.TXT\t2\t"}));
    // The model supplies no icon for a row.
    EXPECT_FALSE(model.index(0).data(Qt::DecorationRole).isValid());
}

// Dates are shown with the whole year only where the listing counts years
// from 1900; the row's bytes stay as the listing has them.
TEST(ListingModel, DatesCountedFrom1900ShowTheWholeYearAndTheBytesStay) {
    // Three-digit years 126 and 100 and two-digit year 94 exercise years counted from 1900. The
    // other rows keep a different date form, a four-digit year, or too few fields.
    const std::vector<std::string> rows = {
        "A.TXT\t10\t8\t20%\t13.12.126\t10:00\t\t",
        "B.TXT\t10\t8\t20%\t07.03.94\t11:00\t\t",
        "\xC4.TXT\t10\t8\t20%\t01.01.100\t12:00\t\t",  // Latin-1 name
        "D.TXT\t10\t8\t20%\t24-Dec-96\t13:00\t\t",
        "E.TXT\t10\t8\t20%\t13.12.2026\t14:00\t\t",
        "F.TXT\t10",
    };
    std::string listing;
    for (const std::string& row : rows) listing += row + "\n";
    struct Case {
        corax::ListingDateForm dates;
        std::vector<QString> shown;
    };
    const Case cases[] = {
        {corax::ListingDateForm::YearsSince1900,
         {"A.TXT\t10\t8\t20%\t13.12.2026\t10:00\t\t", "B.TXT\t10\t8\t20%\t07.03.1994\t11:00\t\t",
          QString::fromUtf8("\xC3\x84.TXT\t10\t8\t20%\t01.01.2000\t12:00\t\t"),
          "D.TXT\t10\t8\t20%\t24-Dec-96\t13:00\t\t", "E.TXT\t10\t8\t20%\t13.12.2026\t14:00\t\t",
          "F.TXT\t10"}},
        {corax::ListingDateForm::AsGiven,
         {"A.TXT\t10\t8\t20%\t13.12.126\t10:00\t\t", "B.TXT\t10\t8\t20%\t07.03.94\t11:00\t\t",
          QString::fromUtf8("\xC3\x84.TXT\t10\t8\t20%\t01.01.100\t12:00\t\t"),
          "D.TXT\t10\t8\t20%\t24-Dec-96\t13:00\t\t", "E.TXT\t10\t8\t20%\t13.12.2026\t14:00\t\t",
          "F.TXT\t10"}},
    };
    ListingModel model(nullptr);
    for (const Case& c : cases) {
        model.set_listing(listing, c.dates);
        ASSERT_EQ(model.rowCount(), static_cast<int>(c.shown.size()));
        for (int i = 0; i < model.rowCount(); ++i)
            EXPECT_EQ(model.index(i).data(Qt::DisplayRole).toString(),
                      c.shown[static_cast<std::size_t>(i)])
                << i;
        // The stored bytes match the listing under either date form.
        EXPECT_EQ(row_bytes(model), rows);
    }
}

TEST(ListingModel, RemovedRowsLeaveTheOthersInOrder) {
    ListingModel model(nullptr);
    model.set_listing("A\t\nB\t\nC\t\nD\t\n");
    // Each removal the model signals adds its first and last row to this list.
    std::vector<int> removed;  // first and last row of each removal
    QObject::connect(&model, &ListingModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int last) {
                         removed.push_back(first);
                         removed.push_back(last);
                     });
    EXPECT_TRUE(model.removeRows(1, 1));
    EXPECT_EQ(row_bytes(model), (std::vector<std::string>{"A\t", "C\t", "D\t"}));
    EXPECT_TRUE(model.removeRows(1, 2));
    EXPECT_EQ(row_bytes(model), (std::vector<std::string>{"A\t"}));
    // Nothing outside the rows is removed.
    EXPECT_FALSE(model.removeRows(1, 1));
    EXPECT_FALSE(model.removeRows(-1, 1));
    EXPECT_FALSE(model.removeRows(0, 2));
    EXPECT_FALSE(model.removeRows(0, 0));
    EXPECT_EQ(row_bytes(model), (std::vector<std::string>{"A\t"}));
    // Only the two accepted removals were signalled: row 1 alone, then rows 1 to 2.
    EXPECT_EQ(removed, (std::vector<int>{1, 1, 1, 2}));
    // A new listing replaces all rows.
    model.set_listing("X\t\nY\t\n");
    EXPECT_EQ(row_bytes(model), (std::vector<std::string>{"X\t", "Y\t"}));
}

TEST(ListingReader, TheMemberNameIsTheTextBeforeTheFirstTab) {
    EXPECT_EQ(corax::listing_member_name("NAME.TXT\t12\t"), "NAME.TXT");
    EXPECT_EQ(corax::listing_member_name("NOTAB"), "NOTAB");
    // A row with no TAB is a name in full; a row starting with a TAB yields an empty name.
    EXPECT_EQ(corax::listing_member_name("\tx"), "");
}
