/*
 * Checks the codec on the written methods. Every sample input under each of the four methods must
 * decode back to itself, both in one piece and through tiny read chunks and writer buffers. The
 * streamed encoding must also equal the one-piece encoding byte for byte. Other tests check that a
 * single DecoderTables object can be reused across methods, and that text and runs really shrink.
 */
#include <gtest/gtest.h>

#include "arc/codec.h"
#include "codec_helpers.h"

namespace arc::test {
namespace {

// A writer with a tiny buffer, so that flushes happen inside strings, runs
// and code groups.
class SmallBufferWriter final : public Writer {
public:
    // capacity is how much of the 16-byte buffer_ the Writer fills before each flush, so it must
    // not exceed 16; the tests use 7 and 13.
    explicit SmallBufferWriter(Bytes& out, std::size_t capacity)
        : Writer(buffer_, capacity), out_(out) {}

protected:
    // Every block is appended to out_, and success is always reported.
    bool flush(std::span<const std::uint8_t> block) override {
        out_.insert(out_.end(), block.begin(), block.end());
        return true;
    }

private:
    Bytes& out_;
    std::uint8_t buffer_[16];
};

struct RoundTripCase {
    int method;
    NamedData input;
};

std::vector<RoundTripCase> round_trip_cases() {
    std::vector<RoundTripCase> cases;
    // Four methods times the fifteen sample inputs give 60 parameter cases.
    for (int m : {method::stored, method::packed, method::crunched, method::squashed})
        for (NamedData& d : sample_inputs()) cases.push_back({m, d});
    return cases;
}

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, DecodesToTheInput) {
    const auto& [m, input] = GetParam();
    const Bytes encoded = encode(m, input.data);
    const Decoded decoded = decode(m, encoded);
    EXPECT_EQ(decoded.status, DecodeStatus::ok) << status_name(decoded.status);
    EXPECT_EQ(decoded.data, input.data);
}

// Read chunks of 5 and 3 bytes and buffers of 7 and 13 bytes place the boundaries at shifting
// offsets inside the coded stream.
TEST_P(RoundTrip, SameBytesWithSmallWindowsAndBuffers) {
    const auto& [m, input] = GetParam();
    const Bytes whole = encode(m, input.data);

    // Being static, these tables are shared by all 60 cases, so each case also runs on tables that
    // earlier cases left behind.
    static CompressorTables ctables;
    ChunkedReader source(input.data, 5);
    Bytes encoded;
    SmallBufferWriter sink(encoded, 7);
    ASSERT_EQ(encode_member(m, source, sink, ctables), EncodeStatus::ok);
    EXPECT_EQ(sink.bytes_written(), whole.size());
    ASSERT_TRUE(sink.finish());
    EXPECT_EQ(encoded, whole);

    static DecoderTables tables;
    ChunkedReader in(encoded, 3);
    Bytes decoded;
    SmallBufferWriter out(decoded, 13);
    EXPECT_EQ(decode_member(m, in, out, tables), DecodeStatus::ok);
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(decoded, input.data);
}

// For method value 8 and input "run_255" the name is "method8_run_255".
std::string case_name(const testing::TestParamInfo<RoundTripCase>& info) {
    return "method" + std::to_string(info.param.method) + "_" + info.param.input.name;
}

INSTANTIATE_TEST_SUITE_P(WrittenMethods, RoundTrip, testing::ValuesIn(round_trip_cases()),
                         case_name);

// Two passes over every input, with the methods in the order 9, 8, 3, 2, make each member decode
// on tables last used by a different method.
TEST(RoundTrip, TablesAreReusedAcrossMembersOfDifferentMethods) {
    DecoderTables tables;
    const std::vector<NamedData> inputs = sample_inputs();
    for (int pass = 0; pass < 2; ++pass)
        for (const NamedData& d : inputs)
            for (int m : {9, 8, 3, 2}) {
                const Bytes encoded = encode(m, d.data);
                MemoryReader in(encoded);
                Bytes out;
                VectorWriter writer(out);
                EXPECT_EQ(decode_member(m, in, writer, tables), DecodeStatus::ok);
                writer.finish();
                EXPECT_EQ(out, d.data) << m << " " << d.name;
            }
}

TEST(Compression, ShrinksWhatCanShrink) {
    const Bytes text = text_data(100000);
    for (int m : {method::crunched, method::squashed})
        EXPECT_LT(encode(m, text).size(), text.size() / 2) << m;
    const Bytes runs(5000, 'z');
    // 5000 equal bytes must pack into fewer than 70.
    EXPECT_LT(encode(method::packed, runs).size(), 70u);
    EXPECT_EQ(encode(method::stored, text), text);
}

}  // namespace
}  // namespace arc::test
