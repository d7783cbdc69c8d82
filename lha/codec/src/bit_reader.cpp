/*
 * Refills the bit window from a 4096-byte buffer. Once the source ends or fails, it hands out zero
 * bytes and counts them.
 */
#include "bit_reader.h"

namespace lha {

int BitReader::next_byte() {
    if (at_ == end_ && !ended_) {
        const long count = source_.read(buffer_, sizeof buffer_);
        if (count < 0) failed_ = true;
        if (count <= 0) {
            ended_ = true;
        } else {
            at_ = 0;
            end_ = static_cast<std::size_t>(count);
        }
    }
    if (at_ < end_) return buffer_[at_++];
    ++padding_;
    return 0;
}

void BitReader::fill() {
    while (available_ <= 56) {
        // With 8 bits held, the byte lands in bits 48..55, just below them.
        bits_ |= static_cast<std::uint64_t>(next_byte()) << (56 - available_);
        available_ += 8;
    }
}

}  // namespace lha
