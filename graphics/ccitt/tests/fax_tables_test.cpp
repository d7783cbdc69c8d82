// The state tables: their size, the entries whose values are fixed, and a
// walk of every code word through them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ccitt/fax_tables.h"
#include "fax_code_words.h"
#include "fax_state_builder.h"

namespace {

using ccitt::FaxTables;

const std::vector<std::uint8_t>& block() {
    static const std::vector<std::uint8_t> tables = ccitt::build_fax_tables();
    return tables;
}

std::uint16_t entry(int row, int byte) {
    const std::size_t at = static_cast<std::size_t>(row) * ccitt::kRowBytes + 2 * byte;
    return static_cast<std::uint16_t>(block()[at] | block()[at + 1] << 8);
}

TEST(FaxTables, BlockHasTheFixedSizeAndEndsInFourZeroBytes) {
    ASSERT_EQ(block().size(), 137220u);
    for (std::size_t i = block().size() - 4; i < block().size(); ++i) EXPECT_EQ(block()[i], 0);
}

TEST(FaxTables, FixedEntriesOfTheWhiteStartRow) {
    struct Case {
        int byte, action, next;
    };
    // Row 20 is the white start row: a fresh byte, a white run's first bit.
    for (const Case& c : {Case{0x00, 0, 16},      // eight zeros: only EOL and long make-ups
                          Case{0x0C, 16, 6},      // 000011: white 13, six bits
                          Case{0x04, 48, 0},      // 00000100: white 45, the whole byte
                          Case{0x35, 3, 0},       // 00110101: white 0
                          Case{0xD8, 67 + 1, 5},  // 11011: white make-up 64
                          Case{0x70, 5, 4}}) {    // 0111: white 2
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(entry(20, c.byte), c.action * 256 + c.next);
    }
    // The ninth row of the run table starts black runs: 010 is black 1, 11 black 2.
    EXPECT_EQ(entry(28, 0x40), 4 * 256 + 3);
    EXPECT_EQ(entry(28, 0xC0), 5 * 256 + 2);
}

// Feeds `bits` (starting at bit `offset` of the first byte) through the
// table rows the way the decoder does; the action and the bit position after.
struct Walk {
    int action;
    std::size_t consumed;
};

template <class Rows>
Walk walk(Rows rows, int base, const std::string& bits, int offset) {
    std::string stream(static_cast<std::size_t>(offset), '1');
    stream += bits;
    while (stream.size() % 8) stream.push_back('1');
    stream += "11111111";
    std::size_t byte = 0;
    int state = offset;
    for (;;) {
        const int value = std::stoi(stream.substr(byte * 8, 8), nullptr, 2);
        const ccitt::Step s = rows(base + state, static_cast<std::uint8_t>(value));
        std::size_t position;
        if (s.next > 0 && s.next < ccitt::kFirstSpanState) {
            position = byte * 8 + s.next;
        } else {
            ++byte;
            position = byte * 8;
        }
        if (s.action != 0) return {s.action, position - offset};
        state = s.next;
    }
}

TEST(FaxTables, EveryCodeWordDecodesFromEveryBitOfAByte) {
    const FaxTables tables(block());
    const auto run = [&](int row, std::uint8_t b) { return tables.run(row, b); };
    const auto mode = [&](int row, std::uint8_t b) { return tables.mode(row, b); };
    const auto uncompressed = [&](int row, std::uint8_t b) { return tables.uncompressed(row, b); };
    struct Set {
        const char* name;
        std::vector<ccitt::CodeWord> codes;
        int base;
        std::function<ccitt::Step(int, std::uint8_t)> rows;
    };
    const Set sets[] = {{"white", ccitt::white_run_codes(), ccitt::kWhiteBase, run},
                        {"black", ccitt::black_run_codes(), ccitt::kBlackBase, run},
                        {"mode", ccitt::mode_codes(), 0, mode},
                        {"uncompressed", ccitt::uncompressed_codes(), 0, uncompressed}};
    for (const Set& set : sets)
        for (const ccitt::CodeWord& code : set.codes)
            for (int offset = 0; offset < 8; ++offset) {
                SCOPED_TRACE(std::string(set.name) + " " + std::string(code.bits) + " at bit " +
                             std::to_string(offset));
                const Walk w = walk(set.rows, set.base, std::string(code.bits), offset);
                EXPECT_EQ(w.action, code.action);
                EXPECT_EQ(w.consumed, code.bits.size());
            }
}

TEST(FaxTables, BitsThatStartNoCodeAreInvalid) {
    const FaxTables tables(block());
    const auto run = [&](int row, std::uint8_t b) { return tables.run(row, b); };
    const auto mode = [&](int row, std::uint8_t b) { return tables.mode(row, b); };
    // Twelve zeros are no run code; an extension other than uncompressed mode
    // is no mode code.
    EXPECT_EQ(walk(run, ccitt::kWhiteBase, "000000000000", 0).action, ccitt::run_action::kInvalid);
    EXPECT_EQ(walk(run, ccitt::kBlackBase, "000000000000", 3).action, ccitt::run_action::kInvalid);
    EXPECT_EQ(walk(mode, 0, "0000001000", 5).action, ccitt::mode_action::kInvalid);
}

}  // namespace
