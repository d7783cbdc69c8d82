// The dates of listing rows: which archive types count their years from
// 1900, and such a date shown with its whole year.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "corax32.h"
#include "listing/listing_date.h"
#include "listing/listing_reader.h"

using corax::ListingDateForm;

TEST(ListingDate, DatesCountedFrom1900ShowTheWholeYear) {
    const struct {
        const char* date;
        const char* shown;
    } cases[] = {
        {"13.12.126", "13.12.2026"},
        {"12.12.126", "12.12.2026"},
        {"01.01.100", "01.01.2000"},
        {"07.03.94", "07.03.1994"},
        {"31.12.99", "31.12.1999"},
        {"01.01.00", "01.01.1900"},
        {"31.12.999", "31.12.2899"},
        // Not "dd.mm." with a year of two or three digits: as it stands.
        {"5.01.97", "5.01.97"},
        {"05.1.97", "05.1.97"},
        {"24-Dec-96", "24-Dec-96"},
        {"13/12/126", "13/12/126"},
        {"13.12.2026", "13.12.2026"},
        {"01.01.1000", "01.01.1000"},
        {"01.01.-5", "01.01.-5"},
        {"01.01.9", "01.01.9"},
        {"13.12.", "13.12."},
        {"13.12.12a", "13.12.12a"},
        {"13.12.126 ", "13.12.126 "},
        {" 3.12.126", " 3.12.126"},
        {"aa.bb.126", "aa.bb.126"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(corax::full_year_date(c.date), c.shown) << c.date;
}

TEST(ListingDate, OnlyArcAndTarRowsCountTheirYearsFrom1900) {
    const struct {
        int type;
        ListingDateForm form;
    } cases[] = {
        {CXT_ARC, ListingDateForm::YearsSince1900},
        {CXT_TAR, ListingDateForm::YearsSince1900},
        {CXT_ZOO, ListingDateForm::AsGiven},
        {CXT_ARJ, ListingDateForm::AsGiven},
        {CXT_LZH, ListingDateForm::AsGiven},
        {CXT_ZIP, ListingDateForm::AsGiven},
        {CXT_RAR, ListingDateForm::AsGiven},
        {CXT_NONE, ListingDateForm::AsGiven},
        {-1, ListingDateForm::AsGiven},
    };
    for (const auto& c : cases) EXPECT_EQ(corax::listing_date_form(c.type), c.form) << c.type;
}

// The date field of rows of each type, shown the way a viewer shows it: the
// whole year for ARC and TAR rows, the text as given for ZOO and ARJ rows
// even where it looks like a year counted from 1900.
TEST(ListingDate, TheDateFieldOfEachRowAsShown) {
    const struct {
        int type;
        const char* row;
        const char* shown;
    } cases[] = {
        {CXT_ARC, "A.TXT\t10\t8\t20%\t13.12.126\t10:00\t\t", "13.12.2026"},
        {CXT_ARC, "B.TXT\t10\t8\t20%\t07.03.94\t10:00\t\t", "07.03.1994"},
        {CXT_TAR, "c.txt\t10\t10\t100.0\t01.01.101\t09:30:00\t", "01.01.2001"},
        {CXT_ZOO, "D.TXT\t10\t8\t20%\t13.12.2026\t10:00\t", "13.12.2026"},
        {CXT_ZOO, "E.TXT\t10\t8\t20%\t13.12.126\t10:00\t", "13.12.126"},
        {CXT_ARJ, "F.TXT\t10\t8\t0.800\t26-12-13\t10:00:00\t", "26-12-13"},
        {CXT_ARJ, "G.TXT\t10\t8\t0.800\t07.03.94\t10:00:00\t", "07.03.94"},
        {CXT_ARC, "H.TXT\t10\t8\t20%\t24-Dec-96\t10:00\t\t", "24-Dec-96"},
        {CXT_ARC, "I.TXT\t10\t8\t20%", ""},  // no date field
    };
    corax::FullYearDate full;
    for (const auto& c : cases) {
        const std::string_view date = corax::listing_fields(c.row)[corax::kListingDateField];
        const std::string_view shown =
            corax::listing_date_form(c.type) == ListingDateForm::YearsSince1900 ? full.of(date)
                                                                                : date;
        EXPECT_EQ(shown, c.shown) << c.row;
    }
}

TEST(ListingDate, AFullYearLastsUntilTheNextDateAndTheGivenTextIsNeverWritten) {
    corax::FullYearDate full;
    const std::string first = "13.12.126";
    const std::string second = "07.03.94";
    const std::string_view first_shown = full.of(first);
    EXPECT_EQ(first_shown, "13.12.2026");
    EXPECT_EQ(full.of(second), "07.03.1994");
    // One buffer serves every date; a text that is not converted is the
    // given one itself.
    EXPECT_EQ(first_shown, "07.03.1994");
    const std::string other = "24-Dec-96";
    EXPECT_EQ(full.of(other).data(), other.data());
    EXPECT_EQ(first, "13.12.126");
    EXPECT_EQ(second, "07.03.94");
}
