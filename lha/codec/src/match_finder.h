#pragma once
// Finds earlier occurrences of the bytes ahead through hash chains of
// three-byte prefixes. The data lies in a window that holds the dictionary
// behind the current position and the longest match ahead of it; when the
// window is full it slides, keeping the dictionary.
#include <cstdint>
#include <vector>

#include "lha/stream.h"

namespace lha {

struct Match {
    int length = 0;    // 0 when nothing of at least three bytes was found
    int distance = 0;  // 1 .. dictionary size
};

class MatchFinder {
public:
    MatchFinder(int dictionary_bits, Source& source);

    // Reads ahead so that a whole match is available at the position (or
    // the source has ended); false when the source failed.
    bool fill();
    // Bytes available from the position on.
    int ahead() const { return static_cast<int>(filled_ - position_); }
    std::uint8_t byte_at_position() const { return window_[position_]; }

    // The longest earlier match for the bytes at the position, preferring
    // the nearest of equal length.
    Match find() const;
    // Enters the position into the chains and steps past it.
    void advance();

private:
    unsigned hash_at(std::size_t at) const;
    void slide();

    Source& source_;
    std::size_t dictionary_;
    std::vector<std::uint8_t> window_;
    std::vector<std::int32_t> head_;
    std::vector<std::int32_t> previous_;  // per window position
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
};

}  // namespace lha
