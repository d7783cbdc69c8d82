#pragma once
// Code lengths and canonical codes for the encoder.
#include <cstdint>

namespace lha {

// Huffman code lengths for `count` symbols of frequencies `freq`, none
// longer than 16 bits. Returns the number of symbols used (frequency above
// 0); with fewer than two, every length is 0 and the caller sends the
// alphabet's single-symbol form.
int make_code_lengths(const std::uint32_t* freq, int count, std::uint8_t* lengths);

// The canonical codes of `lengths` (shorter codes first, symbols in order
// within a length): what the decoder rebuilds from the lengths alone.
void make_codes(const std::uint8_t* lengths, int count, std::uint16_t* codes);

}  // namespace lha
