#pragma once
// Collects the literals and matches of one block and sends the block: its
// symbol count, the three code-length headers and the coded symbols.
#include <array>
#include <cstdint>
#include <vector>

#include "bit_writer.h"
#include "constants.h"
#include "lha/method.h"

namespace lha {

class BlockEncoder {
public:
    BlockEncoder(Method method, BitWriter& bits);

    void literal(std::uint8_t byte);
    // A match of `length` (3..256) bytes starting `distance` (1 ..
    // dictionary) bytes back.
    void match(int length, int distance);
    // Sends what is collected (nothing when the block is empty).
    void flush();

private:
    static constexpr std::size_t kBlockSymbols = 32768;
    void add(std::uint16_t symbol, std::uint16_t distance);
    void send_symbol_lengths();
    void send_short_lengths(const std::uint8_t* lengths, int alphabet, int count_bits, int special);
    void send_literal_lengths();
    void send_symbols();

    int position_codes_;
    int position_count_bits_;
    BitWriter& bits_;
    std::vector<std::uint16_t> symbols_;
    std::vector<std::uint16_t> distances_;  // distance - 1 per match, in order
    std::array<std::uint32_t, kLiteralCodes> literal_freq_{};
    std::array<std::uint32_t, kPositionCodesMax> position_freq_{};
    std::array<std::uint8_t, kLiteralCodes> literal_lengths_{};
    std::array<std::uint16_t, kLiteralCodes> literal_codes_{};
    std::array<std::uint8_t, kLengthCodes> length_lengths_{};
    std::array<std::uint16_t, kLengthCodes> length_codes_{};
    std::array<std::uint8_t, kPositionCodesMax> position_lengths_{};
    std::array<std::uint16_t, kPositionCodesMax> position_codes_table_{};
};

}  // namespace lha
