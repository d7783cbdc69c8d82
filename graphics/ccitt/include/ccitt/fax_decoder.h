#pragma once
// Decodes CCITT-coded bilevel rows (modified Huffman, Group 3 one- and
// two-dimensional, Group 4) with the byte-wise state tables of
// ccitt/fax_tables.h. Output rows hold one bit per pixel, most significant
// bit first, 1 for black: the bits a TIFF strip of such a picture decodes to.
#include <cstddef>
#include <cstdint>
#include <span>

#include "ccitt/fax_tables.h"

namespace ccitt {

enum class Coding {
    ModifiedHuffman,       // rows of one-dimensional codes, each from a byte boundary
    ModifiedHuffmanWords,  // the same, each row from a 16-bit boundary
    Group3,                // rows after EOL codes; with two_dimensional a tag bit each
    Group4,                // two-dimensional rows, no EOL codes
};

struct CodingOptions {
    Coding coding = Coding::Group3;
    bool two_dimensional = false;  // Group 3 only
    bool least_significant_bit_first = false;
};

enum class DecodeStatus {
    Complete,   // every row asked for was decoded
    OutOfData,  // the data ended first (or an end-of-block code came)
    BadCode,    // a bit pattern that is no code, or a row that does not fit
};

struct DecodeResult {
    DecodeStatus status;
    int rows;  // rows decoded completely; the rest of the output is white
};

// Decodes `rows` rows of `width` pixels from one strip of coded data into
// `output`, whose rows are `stride` bytes apart (stride >= (width + 7) / 8;
// output must hold rows * stride bytes and is cleared first). Each strip is
// decoded on its own, as TIFF strips are coded.
DecodeResult decode_fax_strip(const FaxTables& tables, std::span<const std::uint8_t> data,
                              const CodingOptions& options, int width, int rows,
                              std::span<std::uint8_t> output, std::size_t stride);

}  // namespace ccitt
