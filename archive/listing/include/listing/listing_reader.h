#pragma once
// Reading the archive listing: rows, their fields and the member name.
//
// Rows end at an LF; a CR breaks a row too, and runs of CR and LF count as
// one break, so no empty row is ever seen. Fields end at a TAB; only the
// first six carry meaning (name, size, compressed, ratio, date, time), and a
// row with fewer has the missing ones empty.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "listing/find_either.h"

namespace corax {

inline constexpr std::size_t kListingFields = 6;
using ListingFields = std::array<std::string_view, kListingFields>;

// Calls `visit(row)` with each row of the listing, without its row break.
template <class Visit>
void for_each_listing_row(std::string_view listing, Visit&& visit) {
    const auto is_break = [](char c) { return c == '\r' || c == '\n'; };
    std::size_t start = 0;
    while (true) {
        while (start < listing.size() && is_break(listing[start])) ++start;
        if (start == listing.size()) return;
        std::size_t end = find_either(listing, '\r', '\n', start);
        if (end == std::string_view::npos) end = listing.size();
        visit(listing.substr(start, end - start));
        start = end;
    }
}

// The rows of a listing, as views into it.
inline std::vector<std::string_view> listing_rows(std::string_view listing) {
    std::vector<std::string_view> rows;
    for_each_listing_row(listing, [&](std::string_view row) { rows.push_back(row); });
    return rows;
}

// The first six fields of a row.
inline ListingFields listing_fields(std::string_view row) {
    ListingFields fields{};
    for (std::string_view& field : fields) {
        const std::size_t tab = row.find('\t');
        field = row.substr(0, tab);
        row.remove_prefix(tab == std::string_view::npos ? row.size() : tab + 1);
    }
    return fields;
}

// The member name of a row: the text before its first TAB.
inline std::string_view listing_member_name(std::string_view row) {
    return row.substr(0, row.find('\t'));
}

}  // namespace corax
