#pragma once
// Decodes one row of pixels from its codes: one-dimensional (runs of
// alternating colour) or two-dimensional (relative to the row above, the
// reference line). Keeps the changing elements of the last row as the next
// reference.
#include <cstdint>
#include <vector>

#include "ccitt/fax_tables.h"
#include "fax_cursor.h"

namespace ccitt {

enum class LineStatus { Done, OutOfData, BadCode, EndOfLine };

class FaxLine {
public:
    FaxLine(const FaxTables& tables, int width);

    // An all-white reference line, as before the first row of a strip.
    void reset_reference();

    // Decodes a row into `row` (cleared, (width + 7) / 8 bytes).
    LineStatus decode_one_dimensional(FaxCursor& cursor, std::uint8_t* row);
    LineStatus decode_two_dimensional(FaxCursor& cursor, std::uint8_t* row);

private:
    enum Colour { kWhite = 0, kBlack = 1 };

    // A run of one colour: make-up codes, then a terminating code. Returns
    // its length, or -1 with `status` set.
    int read_run(FaxCursor& cursor, int colour, LineStatus& status);
    LineStatus read_uncompressed(FaxCursor& cursor, int& a0, int& colour);

    void start_row(std::uint8_t* row);
    // Paints [from, to) in `colour` (clipped to the row) and notes the change
    // of colour at `to`.
    void paint(int from, int to, int colour);
    void note_change(int position);
    // The first changing element of the reference line right of a0 whose
    // colour is opposite to `colour`; its index in reference_.
    std::size_t find_b1(int a0, int colour);
    LineStatus finish_row(LineStatus status);

    const FaxTables& tables_;
    int width_;
    std::uint8_t* row_ = nullptr;
    std::vector<int> reference_;  // changing elements, then sentinels at width
    std::vector<int> coding_;     // changing elements of the row being decoded
    std::size_t scan_ = 0;        // first reference element right of a0
};

}  // namespace ccitt
