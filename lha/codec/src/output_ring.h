#pragma once
// The decoders' history of recent output. It holds at least the
// dictionary and always a whole number of output pieces; each piece goes to
// the sink as soon as it is complete, so the sink sees pieces of
// kOutputPiece bytes and a shorter last one.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lha/decode.h"

namespace lha {

class OutputRing {
public:
    OutputRing(int dictionary_bits, Sink& sink)
        : size_(std::max<std::size_t>(std::size_t{1} << dictionary_bits, 2 * kOutputPiece)),
          ring_(size_, ' '),
          sink_(sink) {}

    // Appends one byte; false when a full piece could not be written.
    bool put(std::uint8_t byte) {
        ring_[at_] = byte;
        at_ = (at_ + 1) & (size_ - 1);
        if ((at_ & (kOutputPiece - 1)) == 0) return flush_piece();
        return true;
    }
    // Appends `length` bytes copied from `distance` bytes back (1 ..
    // ring size); earlier bytes than the member's first read as spaces.
    bool copy(std::size_t distance, std::size_t length) {
        std::size_t from = (at_ - distance) & (size_ - 1);
        while (length-- > 0) {
            if (!put(ring_[from])) return false;
            from = (from + 1) & (size_ - 1);
        }
        return true;
    }
    // Writes what is left of the last piece.
    bool finish() {
        const std::size_t begin = at_ & ~(kOutputPiece - 1);
        return at_ == begin || sink_.write(ring_.data() + begin, at_ - begin);
    }
    std::size_t size() const { return size_; }

private:
    bool flush_piece() {
        const std::size_t begin = (at_ - kOutputPiece) & (size_ - 1);
        return sink_.write(ring_.data() + begin, kOutputPiece);
    }

    std::size_t size_;
    std::vector<std::uint8_t> ring_;
    std::size_t at_ = 0;
    Sink& sink_;
};

}  // namespace lha
