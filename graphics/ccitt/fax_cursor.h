#pragma once
// Position in a strip of coded data, and the table walk that reads one code
// word from it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "ccitt/fax_tables.h"

namespace ccitt {

inline constexpr int kNoMoreData = -1;

class FaxCursor {
public:
    explicit FaxCursor(std::span<const std::uint8_t> data) : data_(data) {}

    bool at_end() const { return byte_ >= data_.size(); }

    // Reads one code word through `step(state, byte)` (a row of one table
    // section counted from its base) and returns its action, or kNoMoreData.
    template <class StepFn>
    int read_code(StepFn step) {
        int state = bit_;
        for (;;) {
            if (at_end()) return kNoMoreData;
            const Step s = step(state, data_[byte_]);
            if (s.next > 0 && s.next < kFirstSpanState) {
                bit_ = s.next;
            } else {
                ++byte_;
                bit_ = 0;
            }
            if (s.action != 0) return s.action;
            state = s.next;
        }
    }

    // One bit, or kNoMoreData.
    int read_bit() {
        if (at_end()) return kNoMoreData;
        const int value = (data_[byte_] >> (7 - bit_)) & 1;
        if (++bit_ == 8) {
            bit_ = 0;
            ++byte_;
        }
        return value;
    }

    // Consumes an EOL code (eleven or more zeros, then a one) if one comes
    // next; otherwise leaves the position as it was.
    bool skip_end_of_line() {
        FaxCursor probe = *this;
        int zeros = 0;
        for (;;) {
            const int bit = probe.read_bit();
            if (bit == kNoMoreData) return false;
            if (bit == 1) break;
            ++zeros;
        }
        if (zeros < 11) return false;
        *this = probe;
        return true;
    }

    // Moves to the next multiple of `bytes` from the start of the data
    // unless already there.
    void align(std::size_t bytes) {
        if (bit_ != 0) {
            bit_ = 0;
            ++byte_;
        }
        if (const std::size_t over = byte_ % bytes) byte_ += bytes - over;
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t byte_ = 0;
    int bit_ = 0;
};

}  // namespace ccitt
