#pragma once
// The archive listing printed as an aligned table.
#include <functional>
#include <string>
#include <string_view>

#include "listing/listing_date.h"

namespace corax_cli {

// How a listing writes its dates (listing_date.h).
using DateForm = corax::ListingDateForm;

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

}  // namespace corax_cli
