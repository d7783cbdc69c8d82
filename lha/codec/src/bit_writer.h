#pragma once
// Writes codes most significant bit first, passing whole buffers to the
// sink.
#include <cstdint>
#include <vector>

#include "lha/stream.h"

namespace lha {

class BitWriter {
public:
    explicit BitWriter(Sink& sink) : sink_(sink) { bytes_.reserve(kFlushAt + 16); }

    // The low `count` bits (0..16) of `value`.
    void put(int count, unsigned value) {
        if (count == 0) return;
        bits_ = (bits_ << count) | (value & ((1u << count) - 1));
        available_ += count;
        while (available_ >= 8) {
            available_ -= 8;
            bytes_.push_back(static_cast<std::uint8_t>(bits_ >> available_));
        }
        if (bytes_.size() >= kFlushAt) flush();
    }
    // Pads the last byte with zero bits and writes everything; false when
    // the sink failed now or before.
    bool finish() {
        if (available_ > 0) put(8 - available_, 0);
        flush();
        return !failed_;
    }
    std::uint64_t written() const { return written_ + bytes_.size(); }

private:
    static constexpr std::size_t kFlushAt = 1 << 16;
    void flush() {
        if (!failed_ && !bytes_.empty() && !sink_.write(bytes_.data(), bytes_.size()))
            failed_ = true;
        written_ += bytes_.size();
        bytes_.clear();
    }

    Sink& sink_;
    std::vector<std::uint8_t> bytes_;
    std::uint64_t bits_ = 0;
    int available_ = 0;
    std::uint64_t written_ = 0;
    bool failed_ = false;
};

}  // namespace lha
