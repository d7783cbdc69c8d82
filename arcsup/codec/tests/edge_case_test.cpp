/*
 * Table-driven edge cases for every decoder family and for the library's encoders. Each DecodeCase
 * gives raw member data, the status decode must return and the exact output, and run_cases checks
 * both. The encoder tests pin the exact bytes of repeat compression and of the string-table bit
 * layout, then decode them back. Unknown methods must neither read nor write, and message_text
 * maps statuses to fixed texts.
 */
#include <gtest/gtest.h>

#include "arc/codec.h"
#include "codec_helpers.h"
#include "old_crunch_encoder.h"

namespace arc::test {
namespace {

struct DecodeCase {
    const char* what;
    int method;
    Bytes data;
    DecodeStatus status;
    Bytes output;
};

constexpr std::uint8_t A = 'A';

// Output is compared in full, so bytes written before an error count as well.
void run_cases(const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& c : cases) {
        const Decoded decoded = decode(c.method, c.data);
        EXPECT_EQ(decoded.status, c.status) << c.what << ": " << status_name(decoded.status);
        EXPECT_EQ(decoded.data, c.output) << c.what;
    }
}

TEST(EdgeCases, StoredAndPacked) {
    // Methods 1 and 2 copy bytes as they are, markers included. In method 3, a run before any byte
    // repeats 0. 0x90 0 outputs one 0x90 without changing the byte to repeat, so the later run
    // still repeats A. A marker as the last byte outputs nothing. 0x90 0x90 is a run of count
    // 0x90, giving A plus 143 more.
    run_cases({
        {"stored empty", 2, {}, DecodeStatus::ok, {}},
        {"old stored", 1, {1, 2, 0x90, 3}, DecodeStatus::ok, {1, 2, 0x90, 3}},
        {"stored keeps markers", 2, {0x90, 0x00}, DecodeStatus::ok, {0x90, 0x00}},
        {"marker zero is one marker", 3, {0x90, 0x00}, DecodeStatus::ok, {0x90}},
        {"run of four", 3, {A, 0x90, 4}, DecodeStatus::ok, {A, A, A, A}},
        {"count one adds nothing", 3, {A, 0x90, 1}, DecodeStatus::ok, {A}},
        {"count 255", 3, {A, 0x90, 255}, DecodeStatus::ok, Bytes(255, A)},
        {"run at start repeats zero", 3, {0x90, 3}, DecodeStatus::ok, {0, 0}},
        {"literal marker keeps the byte to repeat",
         3,
         {A, 0x90, 0, 0x90, 3},
         DecodeStatus::ok,
         {A, 0x90, A, A}},
        {"marker at the end", 3, {A, 0x90}, DecodeStatus::ok, {A}},
        {"marker marker", 3, {A, 0x90, 0x90}, DecodeStatus::ok, Bytes(0x90 - 1 + 1, A)},
    });
}

TEST(EdgeCases, RepeatCompressionOutput) {
    struct Case {
        const char* what;
        Bytes input, packed;
    };
    // Runs stop at 255. With 300 A, the A that broke the full run starts a new run of 45. With 256
    // one A is left over, and with 257 a pair, which stays as two bytes because only runs of 3 or
    // more are marked.
    const Case cases[] = {
        {"single", {A}, {A}},
        {"pair stays", {A, A}, {A, A}},
        {"three become a run", {A, A, A}, {A, 0x90, 3}},
        {"marker", {0x90}, {0x90, 0}},
        {"two markers travel one by one", {0x90, 0x90}, {0x90, 0, 0x90, 0}},
        {"run then marker", {A, A, A, A, 0x90}, {A, 0x90, 4, 0x90, 0}},
        {"255 is one run", Bytes(255, A), {A, 0x90, 255}},
        {"300 split after 255 plus the next byte", Bytes(300, A), {A, 0x90, 255, A, 0x90, 45}},
        {"256", Bytes(256, A), {A, 0x90, 255, A}},
        {"257", Bytes(257, A), {A, 0x90, 255, A, A}},
    };
    // Every expected encoding must also decode back to its input.
    for (const Case& c : cases) {
        EXPECT_EQ(encode(method::packed, c.input), c.packed) << c.what;
        EXPECT_EQ(decode(method::packed, c.packed).data, c.input) << c.what;
    }
}

// For squashed, 65 fills the first byte, and 257 shifted up by 9 bits gives 0x02 and 0x02. For
// crunched, 65 | 144 << 9 | 3 << 18 is 0xD2041, and its 27 bits round up to four bytes.
TEST(EdgeCases, StringTableOutputBits) {
    // 'A', then the new string code 257 "AA", 9 bits each, LSB first.
    EXPECT_EQ(encode(method::squashed, {A, A, A}), (Bytes{0x41, 0x02, 0x02}));
    // Packed "AAA" is A 0x90 3: codes 65, 144, 3 after the width byte.
    EXPECT_EQ(encode(method::crunched, {A, A, A}), (Bytes{12, 0x41, 0x20, 0x0D, 0x00}));
    // Crunched output starts with the width byte 12 even for no input, while squashed output for
    // no input is empty.
    EXPECT_EQ(encode(method::crunched, {}), (Bytes{12}));
    EXPECT_EQ(encode(method::squashed, {}), Bytes{});
    // 0x90 at the start travels as 0x90 0x00 through the string table.
    EXPECT_EQ(encode(method::crunched, {0x90}), (Bytes{12, 0x90, 0x00, 0x00}));
}

TEST(EdgeCases, Squeezed) {
    // One node: bit 0 -> 'A' (leaf -66), bit 1 -> end (leaf -257).
    const Bytes one_node = {1, 0, 0xBE, 0xFF, 0xFF, 0xFE};
    auto with = [](Bytes head, Bytes tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // The node count is two bytes, low byte first, and each node holds two two-byte children. Bits
    // are read least significant first: 0x08 reads 0, 0, 0, 1, giving A A A and then the end. 0x00
    // without the end value gives eight A, and 0x01 ends at once. 0xFFFF is a negative count and
    // 257 is too many, while 256 passes the count check but the tree is cut short. Child 1 points
    // past the single node, and 0xFEFE is -258, beyond the end leaf -257. In the last case child 0
    // leads back to the root, so zero bits add nothing until the data runs out.
    run_cases({
        {"node count 0 is empty", 4, {0, 0, 0xFF, 0x12}, DecodeStatus::ok, {}},
        {"node count 0 without bits", 4, {0, 0}, DecodeStatus::ok, {}},
        {"three then end", 4, with(one_node, {0x08}), DecodeStatus::ok, {A, A, A}},
        {"data ends without end value", 4, with(one_node, {0x00}), DecodeStatus::ok, Bytes(8, A)},
        {"bytes after the end value are ignored",
         4,
         with(one_node, {0x01, 0x00}),
         DecodeStatus::ok,
         {}},
        {"negative node count", 4, {0xFF, 0xFF}, DecodeStatus::bad_huffman_tree, {}},
        {"node count 257", 4, {0x01, 0x01}, DecodeStatus::bad_huffman_tree, {}},
        {"node count 256 accepted, tree cut short",
         4,
         {0x00, 0x01, 1, 0},
         DecodeStatus::bad_huffman_tree,
         {}},
        {"child beyond the nodes", 4, {1, 0, 1, 0, 0xFF, 0xFE}, DecodeStatus::bad_huffman_tree, {}},
        {"leaf below value 256",
         4,
         {1, 0, 0xFE, 0xFE, 0xFF, 0xFE},
         DecodeStatus::bad_huffman_tree,
         {}},
        {"no node count", 4, {}, DecodeStatus::bad_huffman_tree, {}},
        {"half a node count", 4, {1}, DecodeStatus::bad_huffman_tree, {}},
        {"cycle to the root consumes bits",
         4,
         {1, 0, 0, 0, 0xFF, 0xFE, 0, 0, 0, 0},
         DecodeStatus::ok,
         {}},
    });
}

TEST(EdgeCases, Crunched) {
    // Method 8 accepts only the width byte 12, and method 9 has no width byte. A lone byte holds 8
    // bits, fewer than one 9-bit code. After the first code A, the next free code is 257, so 258
    // is refused once A is already out. The clear code pads its group to 9 bytes. After it, 67
    // outputs C, and 257, not yet entered, is C followed by its own first byte.
    run_cases({
        {"width byte 13", 8, {13, 0x41, 0x00}, DecodeStatus::too_many_bits, {}},
        {"width byte 11", 8, {11}, DecodeStatus::too_many_bits, {}},
        {"only the width byte", 8, {12}, DecodeStatus::ok, {}},
        {"no data at all", 8, {}, DecodeStatus::ok, {}},
        {"run through the string table",
         8,
         {12, 0x41, 0x20, 0x0D, 0x00},
         DecodeStatus::ok,
         {A, A, A}},
        {"leading marker", 8, {12, 0x90, 0x00, 0x00}, DecodeStatus::ok, {0x90}},
        {"squashed string code", 9, {0x41, 0x02, 0x02}, DecodeStatus::ok, {A, A, A}},
        {"squashed empty", 9, {}, DecodeStatus::ok, {}},
        {"group too short for a code", 9, {0x41}, DecodeStatus::ok, {}},
        {"first code not a byte", 9, pack_code_groups({{300}}, 9), DecodeStatus::bad_code, {}},
        {"first code is the clear code",
         9,
         pack_code_groups({{256}}, 9),
         DecodeStatus::bad_code,
         {}},
        {"code beyond the next free code",
         9,
         pack_code_groups({{A, 258}}, 9),
         DecodeStatus::bad_code,
         {A}},
        {"clear code restarts at 9 bits in a new group",
         9,
         pack_code_groups({{A, 66, 256}, {67, 257}}, 9),
         DecodeStatus::ok,
         {A, 'B', 'C', 'C', 'C'}},
    });
}

TEST(EdgeCases, OldCrunched) {
    const OldCrunchTable table(OldCrunchHash::mid_square);
    // Old codes are table positions chosen by the hash, so the code for A comes from the table.
    const int code_a = table.code_of_byte(A);
    // One byte cannot hold a 12-bit code, and two bytes can. A code cut short ends the data
    // without an error, and the output so far is kept.
    run_cases({
        {"empty", 5, {}, DecodeStatus::ok, {}},
        {"one byte is no code", 5, {0x12}, DecodeStatus::ok, {}},
        {"one code in two bytes", 5, pack_twelve_bit_codes({code_a}), DecodeStatus::ok, {A}},
        {"second code incomplete",
         5,
         [&] {
             Bytes b = pack_twelve_bit_codes({code_a, code_a});
             // Dropping the last byte leaves the second code short of its 12 bits.
             b.pop_back();
             return b;
         }(),
         DecodeStatus::ok,
         {A}},
    });
}

TEST(EdgeCases, UnknownMethodsReadNothing) {
    static DecoderTables tables;
    static CompressorTables ctables;
    const Bytes data = {1, 2, 3};
    // Negative values and values past 9 are unknown. The status comes before any input byte is
    // consumed, so the reader still yields the first byte.
    for (int m : {0, 10, 11, 20, 127, 255, -1}) {
        MemoryReader in(data);
        Bytes out;
        VectorWriter writer(out);
        EXPECT_EQ(decode_member(m, in, writer, tables), DecodeStatus::unknown_method) << m;
        EXPECT_EQ(in.get(), 1) << "data left for the caller to skip";
        EXPECT_EQ(writer.bytes_written(), 0u);
    }
    // Only methods 2, 3, 8 and 9 encode. Methods 1 and 4 to 7 are refused just like unknown ones,
    // and none of them writes output.
    for (int m : {0, 1, 4, 5, 6, 7, 10}) {
        MemoryReader in(data);
        Bytes out;
        VectorWriter writer(out);
        EXPECT_EQ(encode_member(m, in, writer, ctables), EncodeStatus::unsupported_method) << m;
        EXPECT_EQ(writer.bytes_written(), 0u);
    }
}

TEST(EdgeCases, MessageTexts) {
    EXPECT_EQ(message_text(DecodeStatus::bad_huffman_tree),
              "Datei hat einen ungültigen Dekodierbaum");
    EXPECT_EQ(message_text(DecodeStatus::stack_overflow), "Stack overflow");
    EXPECT_EQ(message_text(DecodeStatus::too_many_bits), "Zu viele Bits");
    // ok has no message, so its text is empty.
    EXPECT_TRUE(message_text(DecodeStatus::ok).empty());
}

}  // namespace
}  // namespace arc::test
