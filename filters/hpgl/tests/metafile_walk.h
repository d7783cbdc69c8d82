#pragma once
// Reads back the records of metafile bits, independently of the GDI layer,
// for the tests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hpgl::test {

struct Record {
    std::uint16_t function = 0;
    std::vector<std::uint16_t> params;

    std::int16_t s(std::size_t i) const { return static_cast<std::int16_t>(params.at(i)); }
    std::uint32_t dword(std::size_t i) const {
        return params.at(i) | (std::uint32_t{params.at(i + 1)} << 16);
    }
};

struct Walked {
    bool valid = false;  // header fields agree with the records, end record last
    std::uint16_t objects = 0;
    std::vector<Record> records;  // without the end record
};

using PointList = std::vector<std::pair<int, int>>;

Walked walk(const std::vector<std::uint8_t>& bits);
// The points of every Polyline record, in order.
std::vector<PointList> polylines(const Walked& w);
// The records with the given function.
std::vector<Record> records_of(const Walked& w, std::uint16_t function);
// The text of a TextOut record and its position.
std::string text_of(const Record& text_out);
std::pair<int, int> text_position(const Record& text_out);

}  // namespace hpgl::test
