/*
 * Reads metafile bytes as little-endian 16-bit words without the GDI layer. walk checks the
 * 18-byte header, then steps from record to record by each record's size in words and keeps its
 * function and parameters. The result is valid only when the chain ends exactly at the last byte
 * with an end record and the header's totals agree. The other functions read polylines and TextOut
 * text and positions back out of the walked records.
 */
#include "metafile_walk.h"

#include <algorithm>

namespace hpgl::test {

namespace {

std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return u16(b, at) | (std::uint32_t{u16(b, at + 2)} << 16);
}

}  // namespace

Walked walk(const std::vector<std::uint8_t>& bits) {
    Walked w;
    // The header gives the file size in 16-bit words, so a byte count shorter than the header or
    // of odd length can never be valid.
    if (bits.size() < 18 || bits.size() % 2 != 0) return w;
    // These are the header's type, its length of 9 words, and version 0x0300.
    if (u16(bits, 0) != 1 || u16(bits, 2) != 9 || u16(bits, 4) != 0x0300) return w;
    if (u32(bits, 6) * 2 != bits.size()) return w;
    w.objects = u16(bits, 10);
    std::uint32_t largest = 0;
    std::size_t at = 18;
    while (at + 6 <= bits.size()) {
        std::uint32_t words = u32(bits, at);
        // A record holds at least its 32-bit size and its function word, 3 words in all. A 5-word
        // record carries 2 parameters, and a size running past the end stops the walk with valid
        // still false.
        if (words < 3 || words * 2 > bits.size() - at) return w;
        largest = std::max(largest, words);
        Record r{u16(bits, at + 4), {}};
        if (r.function == 0) {
            // The header's largest-record field at offset 12 must equal the largest size seen, and
            // the end record must be exactly 3 words and the last bytes.
            w.valid = words == 3 && at + 6 == bits.size() && largest == u32(bits, 12);
            return w;
        }
        for (std::size_t i = 3; i < words; ++i) r.params.push_back(u16(bits, at + 2 * i));
        w.records.push_back(std::move(r));
        at += words * 2;
    }
    return w;
}

std::vector<Record> records_of(const Walked& w, std::uint16_t function) {
    std::vector<Record> out;
    for (const Record& r : w.records)
        if (r.function == function) out.push_back(r);
    return out;
}

std::vector<PointList> polylines(const Walked& w) {
    std::vector<PointList> out;
    for (const Record& r : records_of(w, 0x0325)) {
        PointList points;
        // The first parameter is the point count, followed by signed x, y pairs.
        for (std::size_t i = 0; i < r.params.at(0); ++i)
            points.emplace_back(r.s(1 + 2 * i), r.s(2 + 2 * i));
        out.push_back(std::move(points));
    }
    return out;
}

std::string text_of(const Record& r) {
    std::string text;
    // The first parameter counts the characters, which are packed two to a word, low byte first.
    for (std::size_t i = 0; i < r.params.at(0); ++i) {
        std::uint16_t word = r.params.at(1 + i / 2);
        text.push_back(static_cast<char>(i % 2 == 0 ? word & 0xFF : word >> 8));
    }
    return text;
}

std::pair<int, int> text_position(const Record& r) {
    // The position follows the text, padded to whole words, with y stored before x. Five
    // characters take 3 words, so y is at 4 and x at 5.
    std::size_t after = 1 + (r.params.at(0) + 1) / 2;
    return {r.s(after + 1), r.s(after)};
}

}  // namespace hpgl::test
