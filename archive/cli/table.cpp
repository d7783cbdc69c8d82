#include "cli/table.h"

#include <algorithm>

#include "listing/listing_reader.h"

namespace corax_cli {
namespace {

const Row kHeading = {"Name", "Size", "Compressed", "Ratio", "Date", "Time"};
constexpr std::size_t kDateField = 4;

// Display width in characters of UTF-8 text (continuation bytes do not count).
std::size_t display_width(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string full_year_date(std::string_view date) {
    // "dd.mm." and a year of two or three digits (1980 .. 2899).
    if (date.size() < 8 || date.size() > 9 || date[2] != '.' || date[5] != '.' ||
        !all_digits(date.substr(0, 2)) || !all_digits(date.substr(3, 2)) ||
        !all_digits(date.substr(6)))
        return std::string(date);
    const int year = std::stoi(std::string(date.substr(6))) + 1900;
    return std::string(date.substr(0, 6)) + std::to_string(year);
}

std::vector<Row> parse_listing(std::string_view listing, DateForm dates) {
    std::vector<Row> rows;
    corax::for_each_listing_row(listing, [&](std::string_view text) {
        const corax::ListingFields fields = corax::listing_fields(text);
        Row& row = rows.emplace_back();
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = fields[i];
        if (dates == DateForm::YearsSince1900) row[kDateField] = full_year_date(row[kDateField]);
    });
    return rows;
}

std::string format_table(const std::vector<Row>& rows) {
    std::array<std::size_t, 6> width{};
    auto measure = [&](const Row& row) {
        for (std::size_t i = 0; i < row.size(); ++i)
            width[i] = std::max(width[i], display_width(row[i]));
    };
    measure(kHeading);
    for (const Row& row : rows) measure(row);

    std::string out;
    std::size_t line_width = 2 * (width.size() - 1) + 1;
    for (std::size_t w : width) line_width += w;
    out.reserve(line_width * (rows.size() + 2));
    auto line = [&](const Row& row) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::size_t gap = width[i] - display_width(row[i]);
            if (i > 0) {
                out.append(2 + gap, ' ');
                out += row[i];
            } else {
                out += row[i];
                if (i + 1 < row.size()) out.append(gap, ' ');
            }
        }
        out += '\n';
    };
    line(kHeading);
    Row rule;
    for (std::size_t i = 0; i < rule.size(); ++i) rule[i] = std::string(width[i], '-');
    line(rule);
    for (const Row& row : rows) line(row);
    return out;
}

}  // namespace corax_cli
