#include "cli/table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "cli/terminal_text.h"
#include "listing/listing_date.h"
#include "listing/listing_reader.h"

namespace corax_cli {
namespace {

using Cells = std::array<std::string_view, 6>;

const Cells kHeading = {"Name", "Size", "Compressed", "Ratio", "Date", "Time"};

// How many bytes of a block have bit 7 set, for a block with no other bit
// set: the bits are moved down to bit 0 and summed into the top byte by a
// multiplication (std::popcount is a library call on plain x86-64).
std::size_t top_bits_set(std::uint64_t top_bits) {
    constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
    return static_cast<std::size_t>(((top_bits >> 7) * kEveryByte) >> 56);
}

// Display width in characters of UTF-8 text: continuation bytes (10xxxxxx)
// do not count. Counted eight bytes at a time, since every cell of a listing
// of any size is measured twice; a block of ASCII text is passed over at once.
std::size_t display_width(std::string_view text) {
    constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;
    std::size_t continuation = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, text.data() + i, sizeof bytes);
        if ((bytes & kTopBits) == 0) continue;
        // Bit 7 set and bit 6 (shifted up into bit 7) clear, in each byte.
        continuation += top_bits_set(bytes & ~(bytes << 1) & kTopBits);
    }
    for (; i < text.size(); ++i)
        continuation += (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    return text.size() - continuation;
}

// Escaped copies of the cells that need them, kept until the next row.
class EscapedCells {
public:
    void escape(Cells& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!has_nonprinting(cells[i])) continue;
            texts_[i] = escape_nonprinting(cells[i]);
            cells[i] = texts_[i];
        }
    }

private:
    std::array<std::string, 6> texts_;
};

// How the cells of each row are made: the six fields, the date with its
// whole year, texts escaped for a terminal. What it makes for one row lives
// until the next.
class CellMaker {
public:
    CellMaker(DateForm dates, CellText text) : dates_(dates), text_(text) {}

    Cells of(std::string_view row) {
        const corax::ListingFields fields = corax::listing_fields(row);
        Cells cells;
        std::copy(fields.begin(), fields.end(), cells.begin());
        if (text_ == CellText::Escaped) escaped_.escape(cells);
        if (dates_ == DateForm::YearsSince1900)
            cells[corax::kListingDateField] = date_.of(cells[corax::kListingDateField]);
        return cells;
    }

private:
    DateForm dates_;
    CellText text_;
    corax::FullYearDate date_;
    EscapedCells escaped_;
};

using Widths = std::array<std::size_t, 6>;

void widen(Widths& widths, const Cells& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        widths[i] = std::max(widths[i], display_width(cells[i]));
}

// One line of the table: the name padded after, the other cells padded
// before, two blanks between columns. The line is appended as blanks at
// once and the cells are copied over them.
void append_line(std::string& out, const Cells& cells, const Widths& widths) {
    std::array<std::size_t, 6> gaps{};
    std::size_t length = 2 * (cells.size() - 1) + 1;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        gaps[i] = widths[i] - display_width(cells[i]);
        length += cells[i].size() + gaps[i];
    }
    const std::size_t start = out.size();
    out.append(length, ' ');
    char* at = out.data() + start;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) at += 2 + gaps[i];
        if (!cells[i].empty()) std::memcpy(at, cells[i].data(), cells[i].size());
        at += cells[i].size();
        if (i == 0) at += gaps[0];
    }
    *at = '\n';
}

}  // namespace

void write_table(std::string_view listing, DateForm dates, CellText text, const TableOutput& out) {
    // Two passes over the listing's rows: the widths of the columns, then
    // the lines, so that no row is ever copied. The lines are handed out in
    // pieces, so that the table of any listing needs little memory.
    constexpr std::size_t kPieceSize = std::size_t{64} << 10;
    CellMaker cells(dates, text);
    Widths widths{};
    widen(widths, kHeading);
    corax::for_each_listing_row(listing,
                                [&](std::string_view row) { widen(widths, cells.of(row)); });

    std::string piece;
    piece.reserve(kPieceSize);
    append_line(piece, kHeading, widths);
    std::array<std::string, 6> rule;
    Cells rule_cells;
    for (std::size_t i = 0; i < rule.size(); ++i) {
        rule[i] = std::string(widths[i], '-');
        rule_cells[i] = rule[i];
    }
    append_line(piece, rule_cells, widths);
    corax::for_each_listing_row(listing, [&](std::string_view row) {
        append_line(piece, cells.of(row), widths);
        if (piece.size() < kPieceSize) return;
        out(piece);
        piece.clear();
    });
    if (!piece.empty()) out(piece);
}

std::string format_listing(std::string_view listing, DateForm dates, CellText text) {
    std::string table;
    write_table(listing, dates, text, [&](std::string_view piece) { table += piece; });
    return table;
}

std::string escaped_listing(std::string_view listing) {
    if (!has_nonprinting(listing, "\t\r\n")) return std::string(listing);
    std::string out;
    out.reserve(listing.size());
    corax::for_each_listing_row(listing, [&](std::string_view row) {
        out += escape_nonprinting(row, "\t");
        out += '\n';
    });
    return out;
}

}  // namespace corax_cli
