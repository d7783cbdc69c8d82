/*
 * Decodes the block methods. A BlockDecoder pulls bits through a BitReader and reads each block's
 * three code-length headers into Huffman decoders. It then decodes symbols, putting literals and
 * copies into an OutputRing built on the sink. run() reads a new block header whenever the
 * previous block's symbol count is spent, and stops once the member's original size has been
 * produced. After every symbol it checks the reader for a failed read or an overrun.
 */
#include "block_decoder.h"

#include <algorithm>
#include <array>
#include <memory>

#include "bit_reader.h"
#include "constants.h"
#include "huffman_decoder.h"
#include "output_ring.h"

namespace lha {
namespace {

class BlockDecoder {
public:
    BlockDecoder(Method method, Source& packed, Sink& out)
        : method_(method), bits_(packed), ring_(dictionary_bits(method), out) {}

    Status run(std::uint64_t original_size);

private:
    Status read_block_header();
    bool read_short_lengths(HuffmanDecoder& decoder, int alphabet, int count_bits, int special);
    bool read_literal_lengths();
    Status decode_symbol(std::uint64_t& remaining);
    unsigned read_distance();

    Method method_;
    BitReader bits_;
    OutputRing ring_;
    HuffmanDecoder literals_{12};
    HuffmanDecoder lengths_{8};
    HuffmanDecoder positions_{8};
    std::array<std::uint8_t, kLiteralCodes> literal_lengths_{};
    unsigned block_left_ = 0;
};

// Code lengths of the code-length or position alphabet: 3 bits each, the
// value 7 extended by every following 1 bit. The code-length alphabet has
// a 2-bit run of zero lengths after its third entry (`special`).
bool BlockDecoder::read_short_lengths(HuffmanDecoder& decoder, int alphabet, int count_bits,
                                      int special) {
    // A count of 0 means the alphabet has one symbol only, sent in a second field of the same
    // width. For example, with count_bits 5, the fields 0 and 4 make symbol 4 the only code.
    const int count = static_cast<int>(bits_.get(count_bits));
    if (count == 0) {
        const int symbol = static_cast<int>(bits_.get(count_bits));
        if (symbol >= alphabet) return false;
        decoder.single(symbol);
        return true;
    }
    if (count > alphabet) return false;
    std::array<std::uint8_t, kLengthCodes> lengths{};
    int at = 0;
    while (at < count) {
        // Lengths 0..6 are the 3 bits as read. The value 7 goes on counting 1 bits: the bits 111,
        // 1, 1, 0 give 7 + 2 = 9. A length past 16 is rejected.
        int length = static_cast<int>(bits_.peek(3));
        if (length < 7) {
            bits_.skip(3);
        } else {
            bits_.skip(3);
            while (bits_.get(1) == 1) {
                if (++length > kMaxCodeLength) return false;
            }
        }
        lengths[at++] = static_cast<std::uint8_t>(length);
        // After entry number `special`, a 2-bit count of zero lengths follows; `special` is -1 for
        // positions, so this never happens there. The skipped entries stay zero because the array
        // starts cleared.
        if (at == special) {
            int zeros = static_cast<int>(bits_.get(2));
            while (zeros-- > 0 && at < alphabet) lengths[at++] = 0;
        }
    }
    // Entries past `count` stay zero, so the decoder is built over the whole alphabet.
    return decoder.build(lengths.data(), alphabet);
}

// Literal/length code lengths, coded with the code-length alphabet: 0 is
// one zero length, 1 is 3..18 zeros, 2 is 20..531 zeros, c >= 3 is the
// length c - 2.
bool BlockDecoder::read_literal_lengths() {
    const int count = static_cast<int>(bits_.get(kLiteralCountBits));
    if (count == 0) {
        const int symbol = static_cast<int>(bits_.get(kLiteralCountBits));
        if (symbol >= kLiteralCodes) return false;
        literals_.single(symbol);
        return true;
    }
    if (count > kLiteralCodes) return false;
    // Clearing is needed because zero runs only advance `at`; without it, lengths from the
    // previous block would survive.
    literal_lengths_.fill(0);
    int at = 0;
    while (at < count) {
        // Each literal length is a symbol of the code-length code just read in this block's
        // header.
        const int code = lengths_.decode(bits_);
        if (code >= 3) {
            literal_lengths_[at++] = static_cast<std::uint8_t>(code - 2);
            continue;
        }
        // For example, code 1 with the 4 bits 0101 stands for 5 + 3 = 8 zeros, and code 2 with a
        // 9-bit value of 10 stands for 30.
        int zeros = code == 0   ? 1
                    : code == 1 ? static_cast<int>(bits_.get(4)) + 3
                                : static_cast<int>(bits_.get(kLiteralCountBits)) + 20;
        // A zero run that would pass `count` is rejected instead of being cut short.
        if (zeros > count - at) return false;
        at += zeros;  // already zero
    }
    return literals_.build(literal_lengths_.data(), kLiteralCodes);
}

Status BlockDecoder::read_block_header() {
    // Sixteen bits give the block's symbol count; 0 is taken as a damaged block.
    block_left_ = bits_.get(16);
    if (block_left_ == 0) return Status::bad_block;
    if (!read_short_lengths(lengths_, kLengthCodes, kLengthCountBits, kLengthCodeSpecial))
        return Status::bad_table;
    if (!read_literal_lengths()) return Status::bad_table;
    // The position alphabet's size and count width depend on the method: 14 codes and a 4-bit
    // count for a 12-bit dictionary. It has no zero-run entry.
    if (!read_short_lengths(positions_, position_codes(method_), position_count_bits(method_), -1))
        return Status::bad_table;
    return Status::ok;
}

// The distance of a match minus one: position code j stands for j itself
// when j <= 1, else for 2^(j-1) plus j-1 further bits.
unsigned BlockDecoder::read_distance() {
    // For example, code 5 gives 2^4 = 16 plus 4 more bits, so the distance minus one lies in
    // 16..31.
    const unsigned code = static_cast<unsigned>(positions_.decode(bits_));
    if (code <= 1) return code;
    return (1u << (code - 1)) + bits_.get(static_cast<int>(code - 1));
}

Status BlockDecoder::decode_symbol(std::uint64_t& remaining) {
    const int symbol = literals_.decode(bits_);
    if (symbol < 256) {
        --remaining;
        return ring_.put(static_cast<std::uint8_t>(symbol)) ? Status::ok : Status::write_failed;
    }
    // Symbol 256 is a 3-byte match and 509 a 256-byte one. The length is cut to what the member
    // still needs, so a final match never produces more than original_size.
    const std::uint64_t length =
        std::min<std::uint64_t>(static_cast<std::uint64_t>(symbol - 256 + kMinMatch), remaining);
    const std::size_t distance = read_distance() + 1u;
    // A distance beyond what the ring reports as its size is treated as a damaged block, not
    // copied.
    if (distance > ring_.size()) return Status::bad_block;
    remaining -= length;
    return ring_.copy(distance, static_cast<std::size_t>(length)) ? Status::ok
                                                                  : Status::write_failed;
}

Status BlockDecoder::run(std::uint64_t original_size) {
    std::uint64_t remaining = original_size;
    while (remaining > 0) {
        if (block_left_ == 0) {
            const Status header = read_block_header();
            if (header != Status::ok) return header;
        }
        // The count drops before decoding, so a block ends after exactly as many symbols as its
        // header gave.
        --block_left_;
        const Status status = decode_symbol(remaining);
        if (status != Status::ok) return status;
        // Failure is checked before overrun, because a failed read also starts the reader handing
        // out counted zero bytes.
        if (bits_.failed()) return Status::read_failed;
        if (bits_.overran()) return Status::truncated;
    }
    // The ring's finish() can still fail on the sink, which is reported as write_failed.
    if (!ring_.finish()) return Status::write_failed;
    return Status::ok;
}

}  // namespace

Status decode_blocks(Method method, Source& packed, std::uint64_t original_size, Sink& out) {
    // The decoder's tables (about 140 KiB with the history) live on the heap.
    auto decoder = std::make_unique<BlockDecoder>(method, packed, out);
    return decoder->run(original_size);
}

}  // namespace lha
