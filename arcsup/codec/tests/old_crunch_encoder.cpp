/*
 * Writes old crunched member data for tests. OldCrunchTable is a fixed 4096-slot table of strings
 * stored as (predecessor, follower) pairs, where a string's code is its slot: each goes to its
 * hash slot or, on collision, to a free slot probed from 101 past the end of that slot's chain and
 * linked onto it. old_crunch grows the longest known string greedily, emits its code, and adds one
 * new string per code while room lasts; CodePacker then packs the 12-bit codes two into three
 * bytes.
 */
#include "old_crunch_encoder.h"

#include <array>
#include <memory>

#include "arc/method.h"
#include "codec_helpers.h"

namespace arc::test {

namespace {

constexpr unsigned table_size = OldCrunchTable::size;
// Predecessor value of the 256 single-byte strings entered by the constructor.
constexpr std::uint16_t no_predecessor = 0xFFFF;

class CodePacker {
public:
    explicit CodePacker(Bytes& out) : out_(out) {}
    // An even code takes a whole byte and the top nibble of the next; an odd code fills that
    // byte's low nibble and adds one byte, so codes 0x123 and 0x456 pack as 12 34 56.
    void put(int code) {
        if (!odd_) {
            out_.push_back(static_cast<std::uint8_t>(code >> 4));
            out_.push_back(static_cast<std::uint8_t>((code & 0x0F) << 4));
        } else {
            out_.back() |= static_cast<std::uint8_t>(code >> 8);
            out_.push_back(static_cast<std::uint8_t>(code & 0xFF));
        }
        odd_ = !odd_;
    }

private:
    Bytes& out_;
    bool odd_ = false;
};

}  // namespace

// The byte strings are entered before any others, so they take the first placements; that leaves
// 4096 - 256 = 3840 slots for longer strings.
OldCrunchTable::OldCrunchTable(OldCrunchHash hash) : hash_(hash) {
    for (unsigned c = 0; c < 256; ++c)
        byte_code_[c] = enter(no_predecessor, static_cast<std::uint8_t>(c));
    room_ = table_size - 256;
}

int OldCrunchTable::find(int predecessor, std::uint8_t follower) const {
    unsigned s = hash(static_cast<std::uint16_t>(predecessor), follower);
    while (slots_[s].used) {
        if (slots_[s].predecessor == predecessor && slots_[s].follower == follower)
            return static_cast<int>(s);
        // A next of 0 ends a chain, so slot 0 can never be linked as a chain successor.
        if (slots_[s].next == 0) return -1;
        s = slots_[s].next;
    }
    return -1;
}

int OldCrunchTable::add(int predecessor, std::uint8_t follower) {
    // Once room reaches 0 nothing more is entered and -1 is returned; the encoder keeps using the
    // frozen table.
    if (room_ == 0) return -1;
    --room_;
    return enter(static_cast<std::uint16_t>(predecessor), follower);
}

unsigned OldCrunchTable::hash(std::uint16_t predecessor, std::uint8_t follower) const {
    // For a byte string the sum wraps: 0xFFFF plus follower 1 is 0x10000, masked to 0.
    const std::uint32_t sum = (predecessor + follower) & 0xFFFFu;
    // Multiplicative example: a sum of 65 gives 65 × 15073 = 979745, and 979745 mod 4096 is 801.
    if (hash_ == OldCrunchHash::multiplicative) return (sum * 15073u) % table_size;
    const std::uint32_t key = sum | 0x800u;
    // Mid-square example: a sum of 0 gives key 0x800 = 2048, squared 4194304, shifted right 6 is
    // 65536, and mod 4096 is 0.
    return ((key * key) >> 6) % table_size;
}

unsigned OldCrunchTable::chain_end(unsigned s) const {
    while (slots_[s].next != 0) s = slots_[s].next;
    return s;
}

// Mirrors the placement in enter without changing the table, so tests can predict the code a step
// will create.
unsigned OldCrunchTable::slot_for_next(std::uint16_t predecessor, std::uint8_t follower) const {
    const unsigned s = hash(predecessor, follower);
    if (!slots_[s].used) return s;
    unsigned free_slot = (chain_end(s) + 101) % table_size;
    while (slots_[free_slot].used) free_slot = (free_slot + 1) % table_size;
    return free_slot;
}

int OldCrunchTable::enter(std::uint16_t predecessor, std::uint8_t follower) {
    const unsigned home = hash(predecessor, follower);
    const unsigned s = slot_for_next(predecessor, follower);
    // A string placed away from its home slot is linked onto the end of the home slot's chain so
    // find can reach it from the hash.
    if (s != home) slots_[chain_end(home)].next = static_cast<std::uint16_t>(s);
    slots_[s] = Slot{true, predecessor, follower, 0};
    return static_cast<int>(s);
}

Bytes old_crunch(const Bytes& input, OldCrunchHash hash) {
    Bytes out;
    // Empty input gives empty data with no codes at all.
    if (input.empty()) return out;
    auto table = std::make_unique<OldCrunchTable>(hash);
    CodePacker packer(out);
    int current = table->code_of_byte(input[0]);
    for (std::size_t i = 1; i < input.size(); ++i) {
        const std::uint8_t c = input[i];
        const int longer = table->find(current, c);
        if (longer >= 0) {
            current = longer;
            continue;
        }
        packer.put(current);
        (void)table->add(current, c);
        current = table->code_of_byte(c);
    }
    // The last pending string is always emitted; if the code count is odd, it takes two bytes.
    packer.put(current);
    return out;
}

Bytes pack_twelve_bit_codes(const std::vector<int>& codes) {
    Bytes out;
    CodePacker packer(out);
    for (int code : codes) packer.put(code);
    return out;
}

Bytes old_crunch_member(int method, const Bytes& input) {
    switch (method) {
        case method::crunched_old: return old_crunch(input, OldCrunchHash::mid_square);
        case method::crunched_old_packed:
            return old_crunch(encode(method::packed, input), OldCrunchHash::mid_square);
        // Covers method 7 and any other number passed here: packed first, then the multiplicative
        // hash.
        default: return old_crunch(encode(method::packed, input), OldCrunchHash::multiplicative);
    }
}

}  // namespace arc::test
