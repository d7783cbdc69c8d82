/*
 * Builds the blocks of the block methods. Literals and matches are queued as literal/length
 * symbols, with a distance kept per match, and counted per alphabet. A block is sent when 32768
 * symbols have gathered or flush() is called. flush() writes the symbol count, the code-length
 * code, the literal lengths coded by it, the position lengths and then the symbols, in the order
 * block_decoder reads them. Afterwards it clears the counts for the next block.
 */
#include "block_encoder.h"

#include <algorithm>
#include <bit>

#include "huffman_lengths.h"

namespace lha {
namespace {

// The position code of a distance - 1: its bit length.
int position_code(unsigned distance_less_one) {
    // For example, a distance minus one of 20 (binary 10100) has code 5. The decoder takes 2^4 and
    // adds the 4 low bits, here 4.
    return distance_less_one == 0 ? 0 : std::bit_width(distance_less_one);
}

// A zero run of the literal lengths as code-length symbols; calls
// `emit(symbol, extra_bits, extra_value)` for each.
template <typename Emit>
void zero_run(int run, Emit emit) {
    // Runs of 1 or 2 go as single zero symbols, and 3..18 as symbol 1 with run-3 in 4 bits. A run
    // of 19 fits neither form, so it becomes one zero and then an 18-run (15 + 3). Runs of 20 and
    // up go as symbol 2 with run-20 in 9 bits.
    if (run <= 2) {
        for (int i = 0; i < run; ++i) emit(0, 0, 0u);
    } else if (run <= 18) {
        emit(1, 4, static_cast<unsigned>(run - 3));
    } else if (run == 19) {
        emit(0, 0, 0u);
        emit(1, 4, 15u);
    } else {
        emit(2, kLiteralCountBits, static_cast<unsigned>(run - 20));
    }
}

// The literal lengths up to the last one used, as code-length symbols.
template <typename Emit>
void each_length_symbol(const std::uint8_t* lengths, int count, Emit emit) {
    int at = 0;
    while (at < count) {
        const int length = lengths[at++];
        if (length != 0) {
            // A length L goes as symbol L+2, matching the decoder's c-2.
            emit(length + 2, 0, 0u);
            continue;
        }
        int run = 1;
        while (at < count && lengths[at] == 0) ++at, ++run;
        zero_run(run, emit);
    }
}

// Trailing zero lengths are not sent; the decoder takes entries past the count as zero.
int used_count(const std::uint8_t* lengths, int alphabet) {
    while (alphabet > 0 && lengths[alphabet - 1] == 0) --alphabet;
    return alphabet;
}

// Returns the first symbol that has a count, or 0 when none has one.
int only_symbol(const std::uint32_t* freq, int alphabet) {
    for (int symbol = 0; symbol < alphabet; ++symbol)
        if (freq[symbol] != 0) return symbol;
    return 0;
}

}  // namespace

BlockEncoder::BlockEncoder(Method method, BitWriter& bits)
    : position_codes_(position_codes(method)),
      position_count_bits_(position_count_bits(method)),
      bits_(bits) {
    symbols_.reserve(kBlockSymbols);
    distances_.reserve(kBlockSymbols);
}

void BlockEncoder::add(std::uint16_t symbol, std::uint16_t distance) {
    symbols_.push_back(symbol);
    ++literal_freq_[symbol];
    if (symbol >= 256) {
        distances_.push_back(distance);
        ++position_freq_[static_cast<std::size_t>(position_code(distance))];
    }
    // Sending at 32768 symbols keeps the count within its 16-bit field.
    if (symbols_.size() == kBlockSymbols) flush();
}

void BlockEncoder::literal(std::uint8_t byte) { add(byte, 0); }

void BlockEncoder::match(int length, int distance) {
    // For example, length 3 at distance 1 becomes symbol 256 with the stored value 0.
    add(static_cast<std::uint16_t>(length - kMinMatch + 256),
        static_cast<std::uint16_t>(distance - 1));
}

void BlockEncoder::send_short_lengths(const std::uint8_t* lengths, int alphabet, int count_bits,
                                      int special) {
    // Lengths above 6 go as three 1 bits, then length-7 more 1 bits and a closing 0. Length 9 is
    // 111110, the value 2^6-2 in 6 bits.
    const int count = used_count(lengths, alphabet);
    bits_.put(count_bits, static_cast<unsigned>(count));
    int at = 0;
    while (at < count) {
        const int length = lengths[at++];
        if (length <= 6)
            bits_.put(3, static_cast<unsigned>(length));
        else
            bits_.put(length - 3, (1u << (length - 3)) - 2);
        // After the third entry, up to three following zero lengths (up to entry 6) fold into the
        // 2-bit count. Any zeros beyond that are sent one by one.
        if (at == special) {
            int zeros = 0;
            while (at < 6 && at < count && lengths[at] == 0) ++at, ++zeros;
            bits_.put(2, static_cast<unsigned>(zeros));
        }
    }
}

// The literal lengths under the code-length code, or the single-symbol
// forms when the block uses one literal/length symbol only.
void BlockEncoder::send_symbol_lengths() {
    const int used =
        make_code_lengths(literal_freq_.data(), kLiteralCodes, literal_lengths_.data());
    // With fewer than two literal/length symbols used, both the code-length header and the literal
    // header take their single-symbol form: a count of 0, then the symbol.
    if (used < 2) {
        bits_.put(kLengthCountBits, 0);
        bits_.put(kLengthCountBits, 0);
        bits_.put(kLiteralCountBits, 0);
        bits_.put(kLiteralCountBits,
                  static_cast<unsigned>(only_symbol(literal_freq_.data(), kLiteralCodes)));
        return;
    }
    make_codes(literal_lengths_.data(), kLiteralCodes, literal_codes_.data());
    std::array<std::uint32_t, kLengthCodes> length_freq{};
    const int count = used_count(literal_lengths_.data(), kLiteralCodes);
    // This first pass over the run symbols only counts them, so the code-length code can be built
    // before anything is sent.
    each_length_symbol(literal_lengths_.data(), count, [&](int symbol, int, unsigned) {
        ++length_freq[static_cast<std::size_t>(symbol)];
    });
    // When one code-length symbol is all there is, it goes in single form. Its lengths are then
    // zeroed, so send_literal_lengths puts no code bits for it.
    if (make_code_lengths(length_freq.data(), kLengthCodes, length_lengths_.data()) < 2) {
        bits_.put(kLengthCountBits, 0);
        bits_.put(kLengthCountBits,
                  static_cast<unsigned>(only_symbol(length_freq.data(), kLengthCodes)));
        length_lengths_.fill(0);
    } else {
        make_codes(length_lengths_.data(), kLengthCodes, length_codes_.data());
        send_short_lengths(length_lengths_.data(), kLengthCodes, kLengthCountBits,
                           kLengthCodeSpecial);
    }
    send_literal_lengths();
}

void BlockEncoder::send_literal_lengths() {
    const int count = used_count(literal_lengths_.data(), kLiteralCodes);
    bits_.put(kLiteralCountBits, static_cast<unsigned>(count));
    each_length_symbol(literal_lengths_.data(), count, [&](int symbol, int extra, unsigned value) {
        const auto s = static_cast<std::size_t>(symbol);
        bits_.put(length_lengths_[s], length_codes_[s]);
        // The extra bits of a zero run follow its code; put() ignores a count of 0.
        bits_.put(extra, value);
    });
}

void BlockEncoder::send_symbols() {
    std::size_t next_distance = 0;
    for (std::uint16_t symbol : symbols_) {
        // Literals and match lengths share one code. A match is followed by its position code and,
        // for codes above 1, the code-1 low bits of the distance.
        bits_.put(literal_lengths_[symbol], literal_codes_[symbol]);
        if (symbol < 256) continue;
        const unsigned distance = distances_[next_distance++];
        const int code = position_code(distance);
        const auto c = static_cast<std::size_t>(code);
        bits_.put(position_lengths_[c], position_codes_table_[c]);
        if (code > 1) bits_.put(code - 1, distance);
    }
}

void BlockEncoder::flush() {
    if (symbols_.empty()) return;
    // The count goes first. The decoder rejects a count of 0, which the empty check above never
    // lets through.
    bits_.put(16, static_cast<unsigned>(symbols_.size()));
    send_symbol_lengths();
    // Positions also take the single form when at most one code is in use; this includes a block
    // with no matches.
    if (make_code_lengths(position_freq_.data(), position_codes_, position_lengths_.data()) < 2) {
        bits_.put(position_count_bits_, 0);
        bits_.put(position_count_bits_,
                  static_cast<unsigned>(only_symbol(position_freq_.data(), position_codes_)));
        position_lengths_.fill(0);
    } else {
        make_codes(position_lengths_.data(), position_codes_, position_codes_table_.data());
        send_short_lengths(position_lengths_.data(), position_codes_, position_count_bits_, -1);
    }
    send_symbols();
    // Symbols and counts restart empty for the next block; its code tables are rebuilt from these
    // counts on the next flush.
    symbols_.clear();
    distances_.clear();
    literal_freq_.fill(0);
    position_freq_.fill(0);
}

}  // namespace lha
