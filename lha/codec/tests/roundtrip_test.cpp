// Packing and unpacking every kind of input with every method.
#include <gtest/gtest.h>

#include "lha/crc16.h"
#include "lha/decode.h"
#include "lha/encode.h"
#include "test_data.h"

namespace {

using arc::test::Bytes;
using lha::Method;

// Adds large inputs to the shared samples: text, binary, a long zero run and random data repeated
// 40 KiB later.
std::vector<arc::test::NamedData> inputs() {
    std::vector<arc::test::NamedData> all = arc::test::sample_inputs();
    all.push_back({"text 200 KiB", arc::test::text_data(200 * 1024, 7)});
    all.push_back({"binary 100 KiB", arc::test::binary_data(100 * 1024, 8)});
    all.push_back({"zeros 300 KiB", Bytes(300 * 1024, 0)});
    Bytes far_repeat = arc::test::random_data(40 * 1024, 9);
    far_repeat.insert(far_repeat.end(), far_repeat.begin(), far_repeat.end());
    all.push_back({"random repeated at 40 KiB", far_repeat});
    return all;
}

// Parameterised by method; the instantiation below runs it once for each of the five methods.
class RoundTrip : public testing::TestWithParam<Method> {};

TEST_P(RoundTrip, EveryInputComesBackWithItsCrc) {
    for (const auto& input : inputs()) {
        SCOPED_TRACE(input.name);
        Bytes packed;
        // Besides packing, the EncodeResult must report the input size, the packed buffer's size
        // and crc16 of the input.
        const lha::EncodeResult packing = lha::encode_buffer(GetParam(), input.data, packed);
        ASSERT_EQ(packing.status, lha::Status::ok);
        EXPECT_EQ(packing.original_size, input.data.size());
        EXPECT_EQ(packing.packed_size, packed.size());
        EXPECT_EQ(packing.crc, lha::crc16(input.data));
        Bytes unpacked;
        // Decoding is given the original size, as a header would give it.
        ASSERT_EQ(lha::decode_buffer(GetParam(), packed, input.data.size(), unpacked),
                  lha::Status::ok);
        EXPECT_TRUE(unpacked == input.data);
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, RoundTrip,
                         testing::Values(Method::lh0, Method::lh4, Method::lh5, Method::lh6,
                                         Method::lh7),
                         [](const auto& info) {
                             // The method id without its dashes, "-lh5-" giving "lh5", makes a
                             // valid test name suffix.
                             return std::string(lha::method_id(info.param).substr(1, 3));
                         });

TEST(LhaPacking, LongerDictionariesReachFurtherRepeats) {
    // A random block repeated 20 KiB later: only -lh6- and -lh7- see it.
    Bytes data = arc::test::random_data(20 * 1024, 11);
    data.insert(data.end(), data.begin(), data.end());
    Bytes lh5, lh6;
    lha::encode_buffer(Method::lh5, data, lh5);
    lha::encode_buffer(Method::lh6, data, lh6);
    // For 40 KiB of input, -lh5- must stay above 36864 bytes (no gain on the random data) and
    // -lh6- below 24576, so the second copy has to be coded as matches.
    EXPECT_GT(lh5.size(), data.size() * 9 / 10);
    EXPECT_LT(lh6.size(), data.size() * 6 / 10);
}

// Records the sizes of the pieces the decoder hands out.
class PieceSink final : public lha::Sink {
public:
    // Accepts every piece, keeping its size and its bytes so both the split and the content can be
    // checked.
    bool write(const std::uint8_t* data, std::size_t size) override {
        sizes.push_back(size);
        bytes.insert(bytes.end(), data, data + size);
        return true;
    }
    std::vector<std::size_t> sizes;
    Bytes bytes;
};

TEST(LhaUnpacking, OutputComesInWholePieces) {
    // Five full pieces plus 123 bytes, so exactly six writes are expected: five of kOutputPiece
    // and a last one of 123.
    const Bytes data = arc::test::text_data(5 * lha::kOutputPiece + 123, 3);
    for (Method method : {Method::lh0, Method::lh5, Method::lh7}) {
        Bytes packed;
        lha::encode_buffer(method, data, packed);
        lha::MemorySource source(packed);
        PieceSink sink;
        // decode_member streams from a source into a sink, unlike decode_buffer, which exposes the
        // piece boundaries.
        ASSERT_EQ(lha::decode_member(method, source, data.size(), sink), lha::Status::ok);
        ASSERT_EQ(sink.sizes.size(), 6u);
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(sink.sizes[i], lha::kOutputPiece);
        EXPECT_EQ(sink.sizes[5], 123u);
        EXPECT_TRUE(sink.bytes == data);
    }
}

TEST(LhaUnpacking, FailingSinkEndsTheRun) {
    class Refusing final : public lha::Sink {
        // Refuses the first write; decoding must then report write_failed rather than ok.
        bool write(const std::uint8_t*, std::size_t) override { return false; }
    } sink;
    // Three pieces of data leave output still to come after the refusal.
    const Bytes data = arc::test::text_data(3 * lha::kOutputPiece, 5);
    Bytes packed;
    lha::encode_buffer(Method::lh5, data, packed);
    lha::MemorySource source(packed);
    EXPECT_EQ(lha::decode_member(Method::lh5, source, data.size(), sink),
              lha::Status::write_failed);
}

}  // namespace
