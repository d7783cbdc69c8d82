#pragma once
// Reading a listing stream into list rows: every line (an empty one too)
// becomes a row; a line longer than a row holds (TTolvaneLine::kMaxRowBytes)
// continues as the next row. The rows come back sorted by name, rows of
// equal names in the order they were read.
#include <memory>
#include <optional>
#include <vector>

#include "listing_line.h"
#include "platform/framework/in_stream.h"

namespace tolvane {

using ListingLines = std::vector<std::unique_ptr<TTolvaneLine>>;

// The rows of `stream`, or nullopt when the stream failed before its end.
std::optional<ListingLines> ReadSortedLines(TInStream& stream);

}  // namespace tolvane
