#pragma once
// Finding the first of two bytes. string_view::find_first_of searches its
// set once for every byte of the text, which on long rows and listings of
// many megabytes costs more than the rest of the reading.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace corax {

// The index of the first `a` or `b` in `text` at or after `from`; npos when
// there is none. The text is searched in blocks, each with memchr for both
// bytes, so that a byte that is rare (a CR in LF-only text) is never
// searched for to the end of the text again and again.
inline std::size_t find_either(std::string_view text, char a, char b, std::size_t from = 0) {
    constexpr std::size_t kBlock = 256;
    for (std::size_t at = from; at < text.size(); at += kBlock) {
        const char* block = text.data() + at;
        const std::size_t length = std::min(kBlock, text.size() - at);
        const auto* first_a = static_cast<const char*>(std::memchr(block, a, length));
        const std::size_t limit = first_a ? static_cast<std::size_t>(first_a - block) : length;
        const auto* first_b = static_cast<const char*>(std::memchr(block, b, limit));
        if (first_b) return at + static_cast<std::size_t>(first_b - block);
        if (first_a) return at + limit;
    }
    return std::string_view::npos;
}

}  // namespace corax
