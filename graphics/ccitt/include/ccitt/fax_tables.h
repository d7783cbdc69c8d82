#pragma once
// The state tables the CCITT decoder runs on: 268 rows of 256 little-endian
// 16-bit entries, each action * 256 + next state. A row is chosen by the
// decoder's state, the entry in it by the next byte of coded data (most
// significant bit first). States 0 to 7 of a colour start a new code at that
// bit of the current byte (0: of a fresh byte); higher states continue a code
// that began in an earlier byte, with a fresh byte. A next state of 0 fetches
// a fresh byte.
//
// Rows 0-19 decode the mode codes of two-dimensional coding, rows 20-249 the
// run lengths (white from the first row, black from the ninth: black state s
// is row 8 + s of that table) and rows 250-267 the codes of uncompressed
// mode. The block ends with 4 unused zero bytes.
#include <cstddef>
#include <cstdint>
#include <span>

namespace ccitt {

inline constexpr int kRowEntries = 256;
inline constexpr int kModeRows = 20;
inline constexpr int kRunRows = 230;
inline constexpr int kUncompressedRows = 18;
inline constexpr int kTableRows = kModeRows + kRunRows + kUncompressedRows;
inline constexpr std::size_t kRowBytes = kRowEntries * 2;
inline constexpr std::size_t kTableBytes = kTableRows * kRowBytes + 4;  // 137,220

// First state of each colour in the run-length rows.
inline constexpr int kWhiteBase = 0;
inline constexpr int kBlackBase = 8;
// States below this start a code within the current byte; from it on they
// continue a code with a fresh byte.
inline constexpr int kFirstSpanState = 8;

// Actions of the run-length rows.
namespace run_action {
inline constexpr int kPending = 0;
inline constexpr int kInvalid = 1;
inline constexpr int kEndOfLine = 2;
inline constexpr int kFirstTerminating = 3;  // run of action - 3 pixels (0..63)
inline constexpr int kFirstMakeUp = 67;      // adds (action - 67) * 64 pixels
}  // namespace run_action

// Actions of the mode rows.
namespace mode_action {
inline constexpr int kPending = 0;
inline constexpr int kPass = 1;
inline constexpr int kHorizontal = 2;
inline constexpr int kVerticalZero = 6;  // vertical offset action - 6 (3..9)
inline constexpr int kUncompressed = 10;
inline constexpr int kInvalid = 11;
inline constexpr int kEndOfLine = 12;
}  // namespace mode_action

// Actions of the uncompressed-mode rows: a pattern of action - 2 white pixels
// and one black (2..6), five white pixels (7), or the exit after action - 8
// white pixels (8..12), followed by one tag bit giving the colour of the
// next run.
namespace uncompressed_action {
inline constexpr int kPending = 0;
inline constexpr int kInvalid = 1;
inline constexpr int kFirstPattern = 2;
inline constexpr int kFiveWhite = 7;
inline constexpr int kFirstExit = 8;
}  // namespace uncompressed_action

// One entry split into its parts.
struct Step {
    int action;
    int next;
};

// The three tables of an unpacked block, as arrays of row pointers (rows
// 512 bytes apart). Reads entries little-endian on any host.
class FaxTables {
public:
    // The block must hold kTableBytes bytes and outlive the tables.
    explicit FaxTables(std::span<const std::uint8_t> block);

    Step mode(int state, std::uint8_t byte) const { return step(mode_rows_[state], byte); }
    Step run(int row, std::uint8_t byte) const { return step(run_rows_[row], byte); }
    Step uncompressed(int state, std::uint8_t byte) const {
        return step(uncompressed_rows_[state], byte);
    }

private:
    static Step step(const std::uint8_t* row, std::uint8_t byte) {
        const std::uint8_t* entry = row + 2 * byte;
        return {entry[1], entry[0]};
    }

    const std::uint8_t* mode_rows_[kModeRows];
    const std::uint8_t* run_rows_[kRunRows];
    const std::uint8_t* uncompressed_rows_[kUncompressedRows + 2];
};

}  // namespace ccitt
