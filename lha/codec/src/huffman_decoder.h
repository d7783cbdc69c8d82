#pragma once
// Decodes the symbols of one alphabet of a block. Codes are canonical: the
// code lengths alone define them, shorter codes first and, within one
// length, symbols in increasing order. Codes up to `table_bits` long are
// found by one table look-up, longer ones by their place among the codes of
// each length.
#include <array>
#include <cstdint>
#include <vector>

#include "bit_reader.h"
#include "constants.h"

namespace lha {

class HuffmanDecoder {
public:
    explicit HuffmanDecoder(int table_bits);

    // Builds the code from `count` lengths (each 0..16). False when they do
    // not form a complete prefix code.
    bool build(const std::uint8_t* lengths, int count);
    // Every symbol read is `symbol`, using no bits.
    void single(int symbol);

    int decode(BitReader& bits) const {
        const std::uint16_t entry = table_[bits.peek(table_bits_)];
        if (entry != kLong) {
            bits.skip(entry & 0x1F);
            return entry >> 5;
        }
        return decode_long(bits);
    }

private:
    static constexpr std::uint16_t kLong = 0xFFFF;
    int decode_long(BitReader& bits) const;

    int table_bits_;
    std::vector<std::uint16_t> table_;
    // Codes of length n, left-aligned to 16 bits, start at start_[n]; their
    // symbols are sorted_[first_[n] ...].
    std::array<std::uint32_t, kMaxCodeLength + 2> start_{};
    std::array<std::uint16_t, kMaxCodeLength + 1> first_{};
    std::array<std::uint16_t, kLiteralCodes> sorted_{};
};

}  // namespace lha
