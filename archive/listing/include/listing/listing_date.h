#pragma once
// The date field of listing rows, shown with its whole year.
//
// Rows of ARC and TAR archives write the date as day.month.year with the
// year counted from 1900: "13.12.126" is 13 December 2026, "07.03.94" is
// 7 March 1994. The listing keeps that form, since callers rely on its
// bytes; whoever shows such a date puts the whole year in its place. Rows of
// other archive types write their dates as they are to be shown.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "corax32.h"

namespace corax {

// The index of the date among a row's fields (listing_reader.h).
inline constexpr std::size_t kListingDateField = 4;

// How the rows of a listing write their dates.
enum class ListingDateForm {
    AsGiven,         // shown as they stand
    YearsSince1900,  // day.month.(year - 1900), shown with the whole year
};

// The form of the dates in the listing of an archive of `archive_type`
// (CXT_*): ARC and TAR rows count their years from 1900.
inline constexpr ListingDateForm listing_date_form(int archive_type) {
    return archive_type == CXT_ARC || archive_type == CXT_TAR ? ListingDateForm::YearsSince1900
                                                              : ListingDateForm::AsGiven;
}

// A date with its whole year, made in a buffer of its own, so that dates
// are shown without an allocation each: a table of many rows makes one for
// all of them. What of() gives lives until the next call.
class FullYearDate {
public:
    // "dd.mm." and a year of two or three digits counted from 1900 (1900 ..
    // 2899) as "dd.mm." and the four-digit year; any other text as it stands.
    std::string_view of(std::string_view date) {
        if (!counts_from_1900(date)) return date;
        int since_1900 = 0;
        for (char c : date.substr(6)) since_1900 = since_1900 * 10 + (c - '0');
        int year = 1900 + since_1900;  // always four digits
        std::copy_n(date.data(), 6, text_.data());
        for (std::size_t i = 9; i >= 6; --i, year /= 10)
            text_[i] = static_cast<char>('0' + year % 10);
        return {text_.data(), text_.size()};
    }

private:
    static bool all_digits(std::string_view text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    static bool counts_from_1900(std::string_view date) {
        return date.size() >= 8 && date.size() <= 9 && date[2] == '.' && date[5] == '.' &&
               all_digits(date.substr(0, 2)) && all_digits(date.substr(3, 2)) &&
               all_digits(date.substr(6));
    }

    std::array<char, 10> text_{};
};

// FullYearDate::of as a string of its own.
inline std::string full_year_date(std::string_view date) {
    FullYearDate full;
    return std::string(full.of(date));
}

}  // namespace corax
