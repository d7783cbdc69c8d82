/*
 * Turns the codes of one row into packed pixels, most significant bit first and 1 for black,
 * either as alternating white and black runs or relative to the changing elements of the row
 * above. Each decoder begins with start_row, sets black bits in the caller's cleared row as runs
 * end, and records every colour change in coding_. finish_row makes those changes, plus three
 * width sentinels, the reference for the next row only when the row decoded completely, so a
 * failed row leaves the old reference in place.
 */
#include "fax_line.h"

#include <algorithm>

namespace ccitt {
namespace {

// Runs longer than this are corrupt data (no row is that wide).
constexpr int kLongestRun = 1 << 28;

// Sets pixels [from, to) in three steps: single bits up to the next byte boundary, whole 0xFF
// bytes, then the remaining bits; from 5 to 20 sets bits 5 to 7, byte 1 whole, then bits 16 to 19.
// An empty or reversed range changes nothing.
void fill_black(std::uint8_t* row, int from, int to) {
    while (from < to && (from & 7)) {
        row[from >> 3] |= static_cast<std::uint8_t>(0x80 >> (from & 7));
        ++from;
    }
    while (from + 8 <= to) {
        row[from >> 3] = 0xFF;
        from += 8;
    }
    while (from < to) {
        row[from >> 3] |= static_cast<std::uint8_t>(0x80 >> (from & 7));
        ++from;
    }
}

}  // namespace

FaxLine::FaxLine(const FaxTables& tables, int width) : tables_(tables), width_(width) {
    reset_reference();
}

// No changes and three sentinels at width, so every b1 and b2 lookup lands on width, the same as
// for an all-white row.
void FaxLine::reset_reference() { reference_.assign(3, width_); }

// scan_ restarts at the left edge because find_b1 only moves it rightwards within a row.
void FaxLine::start_row(std::uint8_t* row) {
    row_ = row;
    coding_.clear();
    scan_ = 0;
}

// The change at `to` is noted for white runs too, since both colours end in a change; only black
// needs bits set because the row starts cleared.
void FaxLine::paint(int from, int to, int colour) {
    if (colour == kBlack) fill_black(row_, std::max(from, 0), std::min(to, width_));
    note_change(to);
}

void FaxLine::note_change(int position) {
    // Changes at or past the width are dropped, because the sentinels finish_row appends already
    // stand for the right edge.
    if (position >= width_) return;
    // Two changes at one place cancel (a run of length 0 after the first).
    if (!coding_.empty() && coding_.back() == position)
        coding_.pop_back();
    else
        coding_.push_back(position);
}

LineStatus FaxLine::finish_row(LineStatus status) {
    // The three sentinels let find_b1 and its callers read b1_index + 1 without a bounds check
    // even when b1 is the last real change.
    if (status == LineStatus::Done) {
        reference_ = coding_;
        reference_.insert(reference_.end(), 3, width_);
    }
    return status;
}

// Make-up codes add to `run` until a terminating code ends it: a white run of 2000 reads the
// make-up for 1984 (action 98, (98 - 67) × 64) and then the terminating code for 16 (action 19),
// giving 1984 + 16.
int FaxLine::read_run(FaxCursor& cursor, int colour, LineStatus& status) {
    // Both colours share one table; black states start 8 rows in, so every state the cursor passes
    // is offset by the colour's base.
    const int base = colour == kWhite ? kWhiteBase : kBlackBase;
    const auto step = [this, base](int state, std::uint8_t byte) {
        return tables_.run(base + state, byte);
    };
    int run = 0;
    for (;;) {
        const int action = cursor.read_code(step);
        if (action == kNoMoreData) {
            status = LineStatus::OutOfData;
            return -1;
        }
        if (action == run_action::kInvalid) {
            status = LineStatus::BadCode;
            return -1;
        }
        if (action == run_action::kEndOfLine) {
            status = LineStatus::EndOfLine;
            return -1;
        }
        // Actions 3 to 66 are terminating codes for 0 to 63 pixels and finish the run; everything
        // above is a make-up code.
        if (action < run_action::kFirstMakeUp)
            return run + (action - run_action::kFirstTerminating);
        run += (action - run_action::kFirstMakeUp) * 64;
        // Bounds the sum so an endless stream of make-up codes cannot overflow int.
        if (run > kLongestRun) {
            status = LineStatus::BadCode;
            return -1;
        }
    }
}

// Colours alternate from white; the loop ends once a0 reaches or passes the width, and paint clips
// the last run to the row.
LineStatus FaxLine::decode_one_dimensional(FaxCursor& cursor, std::uint8_t* row) {
    start_row(row);
    int a0 = 0;
    int colour = kWhite;
    while (a0 < width_) {
        LineStatus status = LineStatus::Done;
        const int run = read_run(cursor, colour, status);
        if (run < 0) return status;
        paint(a0, a0 + run, colour);
        a0 += run;
        colour ^= 1;
    }
    return finish_row(LineStatus::Done);
}

// With reference [3, 7, w, w, w], a0 = -1 and colour white, scan_ stays 0 (3 > -1) and index 0 is
// even, so b1 = 3 and b2 = 7; with a0 = 3 and colour black, scan_ moves to 1, already odd, so b1 =
// 7. scan_ stops three short of the end so b1 and b1 + 1 stay within the sentinels.
std::size_t FaxLine::find_b1(int a0, int colour) {
    while (reference_[scan_] <= a0 && scan_ + 3 < reference_.size()) ++scan_;
    // Even elements turn the line black, odd ones white: the element wanted
    // turns it to the colour opposite a0's.
    std::size_t b1 = scan_;
    if (static_cast<int>(b1 & 1) != colour) ++b1;
    return b1;
}

// a0 never moves left within a row (pass goes to b2, horizontal adds two runs, vertical is checked
// against start), which is what lets find_b1 keep scan_ between codes.
LineStatus FaxLine::decode_two_dimensional(FaxCursor& cursor, std::uint8_t* row) {
    start_row(row);
    const auto step = [this](int state, std::uint8_t byte) { return tables_.mode(state, byte); };
    int a0 = -1;  // just left of the first pixel
    int colour = kWhite;
    while (a0 < width_) {
        const std::size_t b1_index = find_b1(a0, colour);
        const int b1 = reference_[b1_index];
        const int b2 = reference_[b1_index + 1];
        // start clamps the initial -1 to pixel 0 for painting, while find_b1 still sees -1, so a
        // reference change at pixel 0 counts as b1.
        const int start = std::max(a0, 0);
        const int action = cursor.read_code(step);
        if (action == kNoMoreData) return LineStatus::OutOfData;
        // Pass mode keeps the current colour past b2, so no change is recorded.
        if (action == mode_action::kPass) {
            if (colour == kBlack) fill_black(row_, start, std::min(b2, width_));
            a0 = b2;
        } else if (action == mode_action::kHorizontal) {
            LineStatus status = LineStatus::Done;
            const int first = read_run(cursor, colour, status);
            if (first < 0) return status;
            const int second = read_run(cursor, colour ^ 1, status);
            if (second < 0) return status;
            paint(start, start + first, colour);
            paint(start + first, start + first + second, colour ^ 1);
            a0 = start + first + second;
        } else if (action >= mode_action::kVerticalZero - 3 &&
                   action <= mode_action::kVerticalZero + 3) {
            // a1 lies up to three pixels either side of b1: action 8 gives b1 + 2, action 4 gives
            // b1 - 2.
            const int a1 = b1 + (action - mode_action::kVerticalZero);
            if (a1 < start || a1 > width_) return LineStatus::BadCode;
            paint(start, a1, colour);
            a0 = a1;
            colour ^= 1;
        } else if (action == mode_action::kUncompressed) {
            // read_uncompressed moves a0 and sets colour from the exit tag through its reference
            // parameters.
            a0 = start;
            if (const LineStatus status = read_uncompressed(cursor, a0, colour);
                status != LineStatus::Done)
                return status;
        } else if (action == mode_action::kEndOfLine) {
            return LineStatus::EndOfLine;
        } else {
            return LineStatus::BadCode;
        }
    }
    return finish_row(LineStatus::Done);
}

// A change is noted only where a pixel's colour differs from the previous one: after a black
// pixel, the exit 00000001 puts one white pixel and notes a change there, and a tag of 0 then
// notes none.
LineStatus FaxLine::read_uncompressed(FaxCursor& cursor, int& a0, int& colour) {
    using namespace uncompressed_action;
    const auto step = [this](int state, std::uint8_t byte) {
        return tables_.uncompressed(state, byte);
    };
    // Pixels come one by one; `colour` is the colour of the last one.
    const auto put = [this, &a0, &colour](int pixel_colour, int count) {
        // Skipping empty counts keeps a pattern with no white pixels from noting a change.
        if (count <= 0) return;
        if (pixel_colour != colour) note_change(a0);
        if (pixel_colour == kBlack) fill_black(row_, a0, std::min(a0 + count, width_));
        a0 += count;
        colour = pixel_colour;
    };
    for (;;) {
        // Checked before each code because patterns can carry a0 past the width.
        if (a0 > width_) return LineStatus::BadCode;
        const int action = cursor.read_code(step);
        if (action == kNoMoreData) return LineStatus::OutOfData;
        // Actions 2 to 6 put action - 2 white pixels then one black: "001" (action 4) gives two
        // white and one black.
        if (action >= kFirstPattern && action < kFiveWhite) {
            put(kWhite, action - kFirstPattern);
            put(kBlack, 1);
        } else if (action == kFiveWhite) {
            put(kWhite, 5);
        } else if (action >= kFirstExit && action < kFirstExit + 5) {
            put(kWhite, action - kFirstExit);
            const int tag = cursor.read_bit();
            if (tag == kNoMoreData) return LineStatus::OutOfData;
            if (tag != colour) note_change(a0);
            colour = tag;
            return a0 > width_ ? LineStatus::BadCode : LineStatus::Done;
        } else {
            return LineStatus::BadCode;
        }
    }
}

}  // namespace ccitt
