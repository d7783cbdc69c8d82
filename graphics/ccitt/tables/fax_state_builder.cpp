#include "fax_state_builder.h"

#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "ccitt/fax_tables.h"
#include "fax_code_words.h"

namespace ccitt {
namespace {

using Row = std::array<std::uint16_t, kRowEntries>;

// One prefix code with the rows it starts at (its state 0) and the action
// for bits that no code word begins with.
struct CodeSet {
    std::vector<CodeWord> codes;
    int base;
    int invalid_action;
};

// What a row stands for: a code set, and either the bit of a fresh code to
// start at or the bits of a code begun in an earlier byte.
struct RowMeaning {
    int set;
    int start_bit;
    std::string prefix;
};

class TableBuilder {
public:
    explicit TableBuilder(std::vector<CodeSet> sets) : sets_(std::move(sets)) {
        for (const CodeSet& set : sets_) {
            std::map<std::string, int> leaves;
            std::set<std::string> inner;
            for (const CodeWord& code : set.codes) {
                leaves.emplace(code.bits, code.action);
                for (std::size_t length = 1; length < code.bits.size(); ++length)
                    inner.insert(std::string(code.bits.substr(0, length)));
            }
            leaves_.push_back(std::move(leaves));
            inner_.push_back(std::move(inner));
        }
        // The start rows of every set come first, in the order of the sets.
        for (int set = 0; set < static_cast<int>(sets_.size()); ++set)
            for (int bit = 0; bit < 8; ++bit) {
                if (sets_[set].base + bit != static_cast<int>(meanings_.size()))
                    throw std::logic_error("fax tables: start rows out of order");
                meanings_.push_back({set, bit, {}});
            }
    }

    // Fills every row, adding a row for each code prefix that ends at a byte
    // boundary the first time it is met.
    std::vector<Row> build() {
        std::vector<Row> rows;
        for (std::size_t r = 0; r < meanings_.size(); ++r) {
            Row row{};
            for (int byte = 0; byte < kRowEntries; ++byte) row[byte] = entry(meanings_[r], byte);
            rows.push_back(row);
        }
        return rows;
    }

private:
    std::uint16_t entry(const RowMeaning meaning, int byte) {
        std::string prefix = meaning.prefix;
        for (int bit = meaning.start_bit; bit < 8; ++bit) {
            prefix.push_back((byte >> (7 - bit)) & 1 ? '1' : '0');
            const auto leaf = leaves_[meaning.set].find(prefix);
            if (leaf != leaves_[meaning.set].end())
                return pack(leaf->second, bit + 1 == 8 ? 0 : bit + 1);
            if (!inner_[meaning.set].count(prefix))
                return pack(sets_[meaning.set].invalid_action, 0);
        }
        return pack(0, span_state(meaning.set, prefix));
    }

    // The state, counted from the set's base, that goes on with `prefix`.
    int span_state(int set, const std::string& prefix) {
        auto [it, added] =
            span_rows_.try_emplace({set, prefix}, static_cast<int>(meanings_.size()));
        if (added) meanings_.push_back({set, 0, prefix});
        const int state = it->second - sets_[set].base;
        if (state < kFirstSpanState || state > 255)
            throw std::logic_error("fax tables: state out of range");
        return state;
    }

    static std::uint16_t pack(int action, int next) {
        return static_cast<std::uint16_t>(action * 256 + next);
    }

    std::vector<CodeSet> sets_;
    std::vector<std::map<std::string, int>> leaves_;
    std::vector<std::set<std::string>> inner_;
    std::vector<RowMeaning> meanings_;
    std::map<std::pair<int, std::string>, int> span_rows_;
};

std::vector<Row> build_table(std::vector<CodeSet> sets, int expected_rows) {
    std::vector<Row> rows = TableBuilder(std::move(sets)).build();
    if (static_cast<int>(rows.size()) != expected_rows)
        throw std::logic_error("fax tables: unexpected number of rows");
    return rows;
}

void append(std::vector<std::uint8_t>& block, const std::vector<Row>& rows) {
    for (const Row& row : rows)
        for (std::uint16_t value : row) {
            block.push_back(static_cast<std::uint8_t>(value & 0xFF));
            block.push_back(static_cast<std::uint8_t>(value >> 8));
        }
}

}  // namespace

std::vector<std::uint8_t> build_fax_tables() {
    std::vector<std::uint8_t> block;
    block.reserve(kTableBytes);
    append(block, build_table({{mode_codes(), 0, mode_action::kInvalid}}, kModeRows));
    append(block, build_table({{white_run_codes(), kWhiteBase, run_action::kInvalid},
                               {black_run_codes(), kBlackBase, run_action::kInvalid}},
                              kRunRows));
    append(block, build_table({{uncompressed_codes(), 0, uncompressed_action::kInvalid}},
                              kUncompressedRows));
    block.resize(kTableBytes, 0);
    return block;
}

}  // namespace ccitt
