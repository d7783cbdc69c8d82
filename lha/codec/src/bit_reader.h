#pragma once
// Reads packed data most significant bit first. Past the end of the data
// it delivers zero bits (a decoder may look ahead of the last code) and
// counts them, so that a run can tell whether it used bits it never had.
#include <cstdint>

#include "lha/stream.h"

namespace lha {

class BitReader {
public:
    explicit BitReader(Source& source) : source_(source) {}

    // The next `count` bits (1..16) without using them.
    unsigned peek(int count) {
        if (available_ < count) fill();
        return static_cast<unsigned>(bits_ >> (64 - count));
    }
    void skip(int count) {
        bits_ <<= count;
        available_ -= count;
    }
    // The next `count` bits (0..16).
    unsigned get(int count) {
        if (count == 0) return 0;
        const unsigned value = peek(count);
        skip(count);
        return value;
    }

    // True when more bits were used than the data holds (beyond a few
    // bits of slack for a final look-ahead).
    bool overran() const { return static_cast<long>(padding_ * 8) - available_ > 16; }
    bool failed() const { return failed_; }

private:
    void fill();
    int next_byte();

    Source& source_;
    std::uint64_t bits_ = 0;
    int available_ = 0;
    std::uint8_t buffer_[4096];
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    std::size_t padding_ = 0;  // zero bytes delivered past the end
    bool ended_ = false;
    bool failed_ = false;
};

}  // namespace lha
