/*
 * Lists the bit strings of the run-length, two-dimensional mode and uncompressed-mode codes, each
 * paired with the action number the state tables report when the code completes. The run tables
 * are indexed by run length or make-up size, and run_codes turns one colour's pair, together with
 * the extended make-up codes and the EOL both colours share, into one list. The state table
 * builder walks each list bit by bit and stops at the first complete code, so every list has to be
 * a prefix code.
 */
#include "fax_code_words.h"

#include <array>

#include "ccitt/fax_tables.h"

namespace ccitt {
namespace {

// Terminating codes for runs of 0 to 63 pixels.
constexpr std::array<std::string_view, 64> kWhiteTerminating = {
    "00110101", "000111",   "0111",     "1000",     "1011",     "1100",     "1110",     "1111",
    "10011",    "10100",    "00111",    "01000",    "001000",   "000011",   "110100",   "110101",
    "101010",   "101011",   "0100111",  "0001100",  "0001000",  "0010111",  "0000011",  "0000100",
    "0101000",  "0101011",  "0010011",  "0100100",  "0011000",  "00000010", "00000011", "00011010",
    "00011011", "00010010", "00010011", "00010100", "00010101", "00010110", "00010111", "00101000",
    "00101001", "00101010", "00101011", "00101100", "00101101", "00000100", "00000101", "00001010",
    "00001011", "01010010", "01010011", "01010100", "01010101", "00100100", "00100101", "01011000",
    "01011001", "01011010", "01011011", "01001010", "01001011", "00110010", "00110011", "00110100"};

// Indexed by run length as for white; the longest black terminating codes have 12 bits, against 8
// for white.
constexpr std::array<std::string_view, 64> kBlackTerminating = {
    "0000110111",   "010",          "11",           "10",           "011",          "0011",
    "0010",         "00011",        "000101",       "000100",       "0000100",      "0000101",
    "0000111",      "00000100",     "00000111",     "000011000",    "0000010111",   "0000011000",
    "0000001000",   "00001100111",  "00001101000",  "00001101100",  "00000110111",  "00000101000",
    "00000010111",  "00000011000",  "000011001010", "000011001011", "000011001100", "000011001101",
    "000001101000", "000001101001", "000001101010", "000001101011", "000011010010", "000011010011",
    "000011010100", "000011010101", "000011010110", "000011010111", "000001101100", "000001101101",
    "000011011010", "000011011011", "000001010100", "000001010101", "000001010110", "000001010111",
    "000001100100", "000001100101", "000001010010", "000001010011", "000000100100", "000000110111",
    "000000111000", "000000100111", "000000101000", "000001011000", "000001011001", "000000101011",
    "000000101100", "000001011010", "000001100110", "000001100111"};

// Make-up codes for 64, 128, ... 1728 pixels.
constexpr std::array<std::string_view, 27> kWhiteMakeUp = {
    "11011",     "10010",     "010111",    "0110111",   "00110110",  "00110111",  "01100100",
    "01100101",  "01101000",  "01100111",  "011001100", "011001101", "011010010", "011010011",
    "011010100", "011010101", "011010110", "011010111", "011011000", "011011001", "011011010",
    "011011011", "010011000", "010011001", "010011010", "011000",    "010011011"};

// Entry i is the code for (i + 1) × 64 pixels, so entry 26 is 1728; the longest of these have 13
// bits.
constexpr std::array<std::string_view, 27> kBlackMakeUp = {
    "0000001111",    "000011001000",  "000011001001",  "000001011011",  "000000110011",
    "000000110100",  "000000110101",  "0000001101100", "0000001101101", "0000001001010",
    "0000001001011", "0000001001100", "0000001001101", "0000001110010", "0000001110011",
    "0000001110100", "0000001110101", "0000001110110", "0000001110111", "0000001010010",
    "0000001010011", "0000001010100", "0000001010101", "0000001011010", "0000001011011",
    "0000001100100", "0000001100101"};

// Make-up codes for 1792 to 2560 pixels, the same for both colours.
constexpr std::array<std::string_view, 13> kExtendedMakeUp = {
    "00000001000",  "00000001100",  "00000001101",  "000000010010", "000000010011",
    "000000010100", "000000010101", "000000010110", "000000010111", "000000011100",
    "000000011101", "000000011110", "000000011111"};

// Eleven zeros then a one; the same string ends both colours' lists.
constexpr std::string_view kEndOfLineCode = "000000000001";

// Terminating run r gets action 3 + r, so a run of 63 is action 66, just below the first make-up
// action.
std::vector<CodeWord> run_codes(const std::array<std::string_view, 64>& terminating,
                                const std::array<std::string_view, 27>& make_up) {
    std::vector<CodeWord> codes;
    for (int run = 0; run < 64; ++run)
        codes.push_back({terminating[run], run_action::kFirstTerminating + run});
    // The + 1 makes index 0 (64 pixels) action 68, since read_run multiplies action - 67 by 64.
    for (int i = 0; i < 27; ++i) codes.push_back({make_up[i], run_action::kFirstMakeUp + i + 1});
    // Extended index i gets action 95 + i, worth (28 + i) × 64 pixels: 1792 for i = 0, 2560
    // (action 107) for i = 12.
    for (int i = 0; i < 13; ++i)
        codes.push_back({kExtendedMakeUp[i], run_action::kFirstMakeUp + 28 + i});
    codes.push_back({kEndOfLineCode, run_action::kEndOfLine});
    return codes;
}

}  // namespace

std::vector<CodeWord> white_run_codes() { return run_codes(kWhiteTerminating, kWhiteMakeUp); }
std::vector<CodeWord> black_run_codes() { return run_codes(kBlackTerminating, kBlackMakeUp); }

// Vertical codes are offsets from kVerticalZero, + 1 to + 3 for a1 right of b1 and - 1 to - 3 for
// left, the amount decode_two_dimensional adds to b1.
std::vector<CodeWord> mode_codes() {
    using namespace mode_action;
    return {{"0001", kPass},
            {"001", kHorizontal},
            {"1", kVerticalZero},
            {"011", kVerticalZero + 1},
            {"000011", kVerticalZero + 2},
            {"0000011", kVerticalZero + 3},
            {"010", kVerticalZero - 1},
            {"000010", kVerticalZero - 2},
            {"0000010", kVerticalZero - 3},
            {"0000001111", kUncompressed},
            {"0000000", kEndOfLine}};
}

// Patterns "1" to "00001" give kFirstPattern plus their leading zeros, the white pixels before one
// black; "000001" is five white with no black; exit codes of seven to eleven bits give kFirstExit
// plus their zeros beyond six, the white pixels before the exit.
std::vector<CodeWord> uncompressed_codes() {
    using namespace uncompressed_action;
    return {{"1", kFirstPattern},           {"01", kFirstPattern + 1},
            {"001", kFirstPattern + 2},     {"0001", kFirstPattern + 3},
            {"00001", kFirstPattern + 4},   {"000001", kFiveWhite},
            {"0000001", kFirstExit},        {"00000001", kFirstExit + 1},
            {"000000001", kFirstExit + 2},  {"0000000001", kFirstExit + 3},
            {"00000000001", kFirstExit + 4}};
}

}  // namespace ccitt
