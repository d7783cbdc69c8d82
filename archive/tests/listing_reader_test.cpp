// Reading the listing: the first of two bytes, found across the blocks the
// search works in, and rows split at CR and LF in texts longer than a block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/find_either.h"
#include "listing/listing_reader.h"

namespace {

std::string with_at(std::size_t size, std::vector<std::pair<std::size_t, char>> bytes) {
    std::string text(size, 'x');
    for (const auto& [at, c] : bytes) text[at] = c;
    return text;
}

}  // namespace

TEST(FindEither, FindsTheFirstOfTwoBytesAnywhere) {
    constexpr std::size_t npos = std::string_view::npos;
    struct Case {
        std::string text;
        std::size_t from;
        std::size_t found;
    };
    const Case cases[] = {
        {"", 0, npos},
        {"xxx", 0, npos},
        {"xxx", 5, npos},  // from beyond the end
        {"a", 0, 0},
        {"xb", 0, 1},
        {"xbxa", 0, 1},
        {"xaxb", 0, 1},
        {"xaxb", 2, 3},
        {with_at(1000, {{999, 'b'}}), 0, 999},
        {with_at(1000, {{700, 'a'}, {300, 'b'}}), 0, 300},  // b in an earlier block
        {with_at(1000, {{255, 'a'}, {256, 'b'}}), 0, 255},  // either side of a block edge
        {with_at(1000, {{256, 'a'}, {255, 'b'}}), 0, 255},
        {with_at(1000, {{10, 'a'}, {600, 'b'}}), 11, 600},  // the search starts at `from`
        {with_at(1000, {{10, 'a'}, {600, 'b'}}), 600, 600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(corax::find_either(c.text, 'a', 'b', c.from), c.found)
            << c.text.size() << " from " << c.from;
}

TEST(ListingReader, LongRowsAndManyRowsSplitAtEveryBreak) {
    std::string listing;
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        std::string row = std::string(static_cast<std::size_t>(i * 7 % 400 + 1), 'n') + "\t1\t";
        expected.push_back(row);
        listing += row + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r\r\n\n");
    }
    const std::vector<std::string_view> rows = corax::listing_rows(listing);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << i;
}
