/*
 * Builds the decoding tables of a canonical Huffman code from its code lengths and decodes symbols
 * with them. build fills a direct table indexed by the next table_bits bits; each entry packs
 * symbol << 5 with the code length. It also records per-length start codes and symbol lists, which
 * decode_long searches for longer codes. single sets every entry to a zero-length code, for an
 * alphabet with one symbol.
 */
#include "huffman_decoder.h"

#include <algorithm>

namespace lha {

HuffmanDecoder::HuffmanDecoder(int table_bits)
    : table_bits_(table_bits), table_(std::size_t{1} << table_bits, kLong) {}

void HuffmanDecoder::single(int symbol) {
    std::fill(table_.begin(), table_.end(), static_cast<std::uint16_t>(symbol << 5));
}

bool HuffmanDecoder::build(const std::uint8_t* lengths, int count) {
    std::array<std::uint32_t, kMaxCodeLength + 1> per_length{};
    for (int symbol = 0; symbol < count; ++symbol) {
        if (lengths[symbol] > kMaxCodeLength) return false;
        ++per_length[lengths[symbol]];
    }
    start_[1] = 0;
    std::uint16_t first = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
        // Codes are left-aligned to kMaxCodeLength bits; with lengths {1,2,2}, start_[2] is 32768
        // and start_[3] is 65536.
        start_[length + 1] = start_[length] + (per_length[length] << (kMaxCodeLength - length));
        first_[length] = first;
        first += static_cast<std::uint16_t>(per_length[length]);
    }
    // The starts reach exactly 2^kMaxCodeLength only for a complete code. All-zero lengths, or a
    // lone code of length 1, fail here, which is what single is for.
    if (start_[kMaxCodeLength + 1] != (1u << kMaxCodeLength)) return false;

    std::array<std::uint16_t, kMaxCodeLength + 1> placed = first_;
    std::array<std::uint32_t, kMaxCodeLength + 2> next_code = start_;
    std::fill(table_.begin(), table_.end(), kLong);
    for (int symbol = 0; symbol < count; ++symbol) {
        const int length = lengths[symbol];
        if (length == 0) continue;
        sorted_[placed[length]++] = static_cast<std::uint16_t>(symbol);
        const std::uint32_t code = next_code[length];
        next_code[length] += 1u << (kMaxCodeLength - length);
        if (length > table_bits_) continue;
        const std::size_t from = code >> (kMaxCodeLength - table_bits_);
        const std::size_t span = std::size_t{1} << (table_bits_ - length);
        // A code of length n fills 2^(table_bits - n) entries, one for each value of the bits that
        // follow it.
        std::fill_n(table_.begin() + static_cast<std::ptrdiff_t>(from), span,
                    static_cast<std::uint16_t>((symbol << 5) | length));
    }
    return true;
}

int HuffmanDecoder::decode_long(BitReader& bits) const {
    const std::uint32_t code = bits.peek(kMaxCodeLength);
    for (int length = table_bits_ + 1; length <= kMaxCodeLength; ++length) {
        // Within one length the codes are consecutive, so the first length whose end lies above
        // the peeked value holds the code.
        if (code < start_[length + 1]) {
            bits.skip(length);
            return sorted_[first_[length] + ((code - start_[length]) >> (kMaxCodeLength - length))];
        }
    }
    return 0;  // not reached: the code is complete
}

}  // namespace lha
