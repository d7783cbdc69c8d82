#pragma once
// The archive listing printed as an aligned table.
#include <functional>
#include <string>
#include <string_view>

namespace corax_cli {

// How a listing writes its dates.
enum class DateForm {
    AsGiven,         // shown as they stand
    YearsSince1900,  // day.month.(year - 1900), shown with the whole year
};

// How a listing's texts are written.
enum class CellText {
    AsStored,  // the bytes the archive gave
    Escaped,   // non-printing bytes escaped, for a terminal (terminal_text.h)
};

// A heading, a rule and one line per row of the listing with its first six
// fields (name, size, compressed, ratio, date, time): the name left-aligned,
// the other columns right-aligned, every column as wide as its widest text.
// With YearsSince1900 the dates carry the whole year.
std::string format_listing(std::string_view listing, DateForm dates = DateForm::AsGiven,
                           CellText text = CellText::AsStored);

// Where a table goes while it is made: called with its text in pieces, in
// order.
using TableOutput = std::function<void(std::string_view piece)>;

// The table of format_listing, handed to `out` in pieces of some ten
// thousand bytes as it is made, never held whole.
void write_table(std::string_view listing, DateForm dates, CellText text, const TableOutput& out);

// The listing's rows for a terminal: one line each, every byte but the TAB
// between fields made printable.
std::string escaped_listing(std::string_view listing);

// "12.12.126" -> "12.12.2026", "07.03.94" -> "07.03.1994": a date of two-digit
// day and month and a year counted from 1900. Any other text stays as it is.
std::string full_year_date(std::string_view date);

}  // namespace corax_cli
