/*
 * Reads every line of a listing stream into rows, then orders them by name.
 */
#include "line_reader.h"

#include <algorithm>
#include <string>

namespace tolvane {

std::optional<ListingLines> ReadSortedLines(TInStream& stream) {
    ListingLines lines;
    std::string text;
    for (;;) {
        const TInStream::LineResult result = stream.ReadLine(text, TTolvaneLine::kMaxRowBytes);
        if (result == TInStream::LineResult::End) break;
        if (result == TInStream::LineResult::Error) return std::nullopt;
        // After the move, text is reset to a known empty string before the next ReadLine.
        lines.push_back(std::make_unique<TTolvaneLine>(std::move(text)));
        text = std::string();
    }
    // stable_sort keeps equal names in read order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return CompareLineNames(*a, *b) < 0; });
    return lines;
}

}  // namespace tolvane
