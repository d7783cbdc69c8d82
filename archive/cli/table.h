#pragma once
// Reading the archive listing and printing it as an aligned table.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corax_cli {

using Row = std::array<std::string, 6>;  // name, size, compressed, ratio, date, time

// How a listing writes its dates.
enum class DateForm {
    AsGiven,         // shown as they stand
    YearsSince1900,  // day.month.(year - 1900), shown with the whole year
};

// The rows of a listing with their first six fields; with YearsSince1900 the
// dates carry the whole year.
std::vector<Row> parse_listing(std::string_view listing, DateForm dates = DateForm::AsGiven);

// "12.12.126" -> "12.12.2026", "07.03.94" -> "07.03.1994": a date of two-digit
// day and month and a year counted from 1900. Any other text stays as it is.
std::string full_year_date(std::string_view date);

// A heading, a rule and one line per row; the name left-aligned, the other
// columns right-aligned, every column as wide as its widest text.
std::string format_table(const std::vector<Row>& rows);

}  // namespace corax_cli
