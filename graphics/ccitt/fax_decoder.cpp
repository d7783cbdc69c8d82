#include "ccitt/fax_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "fax_cursor.h"
#include "fax_line.h"

namespace ccitt {
namespace {

std::array<std::uint8_t, 256> reversed_bytes() {
    std::array<std::uint8_t, 256> table{};
    for (int value = 0; value < 256; ++value) {
        int reversed = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (value & (1 << bit)) reversed |= 0x80 >> bit;
        table[value] = static_cast<std::uint8_t>(reversed);
    }
    return table;
}

// The tables read the first bit of each byte from its most significant
// place; data stored the other way round is turned first.
std::vector<std::uint8_t> most_significant_first(std::span<const std::uint8_t> data) {
    static const std::array<std::uint8_t, 256> reversed = reversed_bytes();
    std::vector<std::uint8_t> turned(data.size());
    std::transform(data.begin(), data.end(), turned.begin(),
                   [](std::uint8_t byte) { return reversed[byte]; });
    return turned;
}

// One row in the coding of the strip: what comes before the row's codes
// (EOL, tag bit, alignment) and which kind of row it is.
LineStatus decode_row(FaxLine& line, FaxCursor& cursor, const CodingOptions& options,
                      std::uint8_t* row) {
    switch (options.coding) {
        case Coding::ModifiedHuffman:
        case Coding::ModifiedHuffmanWords: {
            const LineStatus status = line.decode_one_dimensional(cursor, row);
            cursor.align(options.coding == Coding::ModifiedHuffman ? 1 : 2);
            return status;
        }
        case Coding::Group3: {
            // Rows follow an EOL; a writer may leave out the first one.
            const bool after_end_of_line = cursor.skip_end_of_line();
            if (!after_end_of_line && cursor.at_end()) return LineStatus::OutOfData;
            if (options.two_dimensional) {
                const int tag = cursor.read_bit();
                if (tag == kNoMoreData) return LineStatus::OutOfData;
                if (tag == 0) return line.decode_two_dimensional(cursor, row);
            }
            return line.decode_one_dimensional(cursor, row);
        }
        case Coding::Group4: return line.decode_two_dimensional(cursor, row);
    }
    return LineStatus::BadCode;
}

}  // namespace

DecodeResult decode_fax_strip(const FaxTables& tables, std::span<const std::uint8_t> data,
                              const CodingOptions& options, int width, int rows,
                              std::span<std::uint8_t> output, std::size_t stride) {
    std::fill(output.begin(), output.end(), std::uint8_t{0});
    if (width <= 0 || rows <= 0) return {DecodeStatus::Complete, 0};
    if (stride < (static_cast<std::size_t>(width) + 7) / 8 ||
        output.size() / stride < static_cast<std::size_t>(rows))
        return {DecodeStatus::BadCode, 0};

    std::vector<std::uint8_t> turned;
    if (options.least_significant_bit_first) {
        turned = most_significant_first(data);
        data = turned;
    }
    FaxCursor cursor(data);
    FaxLine line(tables, width);
    for (int n = 0; n < rows; ++n) {
        std::uint8_t* row = output.data() + static_cast<std::size_t>(n) * stride;
        const LineStatus status = decode_row(line, cursor, options, row);
        if (status == LineStatus::Done) continue;
        // The row stays white where it was not decoded.
        std::memset(row, 0, stride);
        if (status == LineStatus::BadCode) return {DecodeStatus::BadCode, n};
        return {DecodeStatus::OutOfData, n};
    }
    return {DecodeStatus::Complete, rows};
}

}  // namespace ccitt
