/*
 * Finds, for each input position, the longest earlier copy within the dictionary, for an encoder
 * that calls fill, find and advance in turn. head_ maps a hash of three bytes to the newest
 * position with that hash, and previous_ links each position to the older one, so each chain runs
 * newest first. Positions are window indices. slide moves both the bytes and the links down, and
 * drops links that fall out of the window.
 */
#include "match_finder.h"

#include <algorithm>
#include <cstring>

#include "constants.h"

namespace lha {
namespace {

constexpr int kHashBits = 15;
// How many earlier occurrences are tried for one position.
constexpr int kMaxChain = 512;
// Three-byte matches further away than this cost more than three literals.
constexpr int kFarShortMatch = 4096;

}  // namespace

MatchFinder::MatchFinder(int dictionary_bits, Source& source)
    : source_(source),
      dictionary_(std::size_t{1} << dictionary_bits),
      window_(2 * dictionary_ + 2 * kMaxMatch),
      head_(std::size_t{1} << kHashBits, -1),
      previous_(window_.size(), -1) {}

unsigned MatchFinder::hash_at(std::size_t at) const {
    const unsigned value = (static_cast<unsigned>(window_[at]) << 16) |
                           (static_cast<unsigned>(window_[at + 1]) << 8) | window_[at + 2];
    // A multiplicative hash that keeps the top kHashBits bits of the product.
    return (value * 2654435761u) >> (32 - kHashBits);
}

void MatchFinder::slide() {
    // After the slide exactly dictionary_ bytes lie behind the position. The shift is positive
    // because fill slides only when a full window has fewer than kMaxMatch + 1 bytes ahead, which
    // puts the position past dictionary_.
    const std::size_t shift = position_ - dictionary_;
    std::memmove(window_.data(), window_.data() + shift, filled_ - shift);
    std::memmove(previous_.data(), previous_.data() + shift,
                 (filled_ - shift) * sizeof(std::int32_t));
    auto rebase = [shift](std::int32_t& at) {
        // Links to bytes that left the window become -1, the chain end.
        at = at >= static_cast<std::int32_t>(shift) ? at - static_cast<std::int32_t>(shift) : -1;
    };
    std::for_each(head_.begin(), head_.end(), rebase);
    std::for_each(previous_.begin(),
                  previous_.begin() + static_cast<std::ptrdiff_t>(filled_ - shift), rebase);
    position_ -= shift;
    filled_ -= shift;
}

bool MatchFinder::fill() {
    while (!ended_ && filled_ - position_ < static_cast<std::size_t>(kMaxMatch) + 1) {
        if (filled_ == window_.size()) slide();
        const long count = source_.read(window_.data() + filled_, window_.size() - filled_);
        if (count < 0) return false;
        // A zero read marks the end; the loop then stops even with fewer bytes ahead.
        if (count == 0) ended_ = true;
        filled_ += static_cast<std::size_t>(std::max(count, 0L));
    }
    return true;
}

Match MatchFinder::find() const {
    Match best;
    const int limit = std::min(ahead(), kMaxMatch);
    if (limit < kMinMatch) return best;
    const std::uint8_t* here = window_.data() + position_;
    std::int32_t candidate = head_[hash_at(position_)];
    for (int tries = 0; candidate >= 0 && tries < kMaxChain; ++tries) {
        const std::size_t distance = position_ - static_cast<std::size_t>(candidate);
        if (distance > dictionary_) break;
        const std::uint8_t* there = window_.data() + candidate;
        // A quick test first: a candidate can beat the best only if it also matches at index
        // best.length. Positions that merely share the hash usually fail the first-byte test.
        if (there[best.length] == here[best.length] && there[0] == here[0]) {
            int length = 0;
            while (length < limit && there[length] == here[length]) ++length;
            if (length > best.length) {
                // Only a strictly longer match replaces the best, and chains run newest first, so
                // the nearest of equal length wins.
                best = {length, static_cast<int>(distance)};
                if (length == limit) break;
            }
        }
        candidate = previous_[static_cast<std::size_t>(candidate)];
    }
    // A three-byte match farther than kFarShortMatch is dropped in favour of literals.
    if (best.length == kMinMatch && best.distance > kFarShortMatch) return {};
    if (best.length < kMinMatch) return {};
    return best;
}

void MatchFinder::advance() {
    // Hashing needs three bytes, so the last two positions of the input never enter the chains.
    if (filled_ - position_ >= 3) {
        const unsigned hash = hash_at(position_);
        previous_[position_] = head_[hash];
        head_[hash] = static_cast<std::int32_t>(position_);
    }
    ++position_;
}

}  // namespace lha
