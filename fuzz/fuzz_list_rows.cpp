// Feeds arbitrary bytes as a listing to the archive list's row reader: every
// row stays within its bound, every column within its row, no byte is
// invented, and the rows come back sorted by name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "line_reader.h"
#include "platform/framework/document.h"
#include "str_in_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TDocument doc;
    TStrInStream stream(doc, std::string(reinterpret_cast<const char*>(data), size));
    const auto lines = tolvane::ReadSortedLines(stream);
    if (!lines) __builtin_trap();  // a stream over bytes in memory never fails
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const TTolvaneLine& line = *(*lines)[i];
        const std::string& text = line.RowText();
        if (text.size() > TTolvaneLine::kMaxRowBytes) __builtin_trap();
        bytes += text.size();
        for (std::size_t c = 0; c < TTolvaneLine::kColumns; ++c) {
            const std::string_view column = line.Column(c);
            if (column.empty()) continue;
            if (column.data() < text.data() ||
                column.data() + column.size() > text.data() + text.size())
                __builtin_trap();
            if (column.find('\t') != std::string_view::npos) __builtin_trap();
        }
        if (i > 0 && CompareLineNames(*(*lines)[i - 1], line) > 0) __builtin_trap();
    }
    if (bytes > size) __builtin_trap();
    return 0;
}
