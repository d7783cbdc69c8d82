/*
 * Tests the buffered Reader and Writer contracts, then that decode_member and encode_member report
 * read and write failures. RecordingWriter and FailingReader subclass the library types and
 * override flush and refill to capture blocks or inject failure at a chosen point. Reader tests
 * walk data through windows of several sizes and check end behaviour; Writer tests trace exactly
 * when buffers are flushed, including after a failure and a reset.
 */
#include <gtest/gtest.h>

#include "arc/codec.h"
#include "codec_helpers.h"
#include "fixtures.h"

namespace arc::test {
namespace {

// Records every flushed block; fails from the `fail_at`-th flush on.
class RecordingWriter final : public Writer {
public:
    // The base Writer buffers into the 64-byte storage_ array, so capacity must not exceed 64;
    // fail_at of -1 means every flush succeeds.
    explicit RecordingWriter(std::size_t capacity, int fail_at = -1)
        : Writer(storage_, capacity), fail_at_(fail_at) {}
    std::vector<Bytes> blocks;

protected:
    bool flush(std::span<const std::uint8_t> block) override {
        // fail_at counts accepted flushes: with 0 the very first flush fails, with 1 one block is
        // recorded and every later flush fails; rejected blocks are never recorded.
        if (fail_at_ >= 0 && static_cast<int>(blocks.size()) >= fail_at_) return false;
        blocks.emplace_back(block.begin(), block.end());
        return true;
    }

private:
    int fail_at_;
    std::uint8_t storage_[64];
};

// Gives a few windows, the second one empty, then fails.
class FailingReader final : public Reader {
public:
    explicit FailingReader(const Bytes& data) : data_(data) {}
    int refills = 0;

protected:
    // The first refill shows all of data_ as one window; any later refill marks the reader failed,
    // so a decoder that needs more than data_ sees a read failure, not an ordinary end.
    bool refill() override {
        ++refills;
        if (refills == 1) {
            set_window(data_.data(), data_.size());
            return true;
        }
        mark_failed();
        return false;
    }

private:
    // Held by reference, so the Bytes passed in must outlive the reader.
    const Bytes& data_;
};

TEST(Reader, DeliversEveryByteAcrossWindowsAndStaysAtEnd) {
    const Bytes data = text_data(1000);
    // Window sizes 1 and 3 force a refill inside almost every read, and 4096 covers the whole
    // input in one window.
    for (std::size_t window : {1u, 3u, 4096u}) {
        ChunkedReader reader(data, window);
        Bytes got;
        for (int b = reader.get(); b >= 0; b = reader.get())
            got.push_back(static_cast<std::uint8_t>(b));
        EXPECT_EQ(got, data);
        EXPECT_TRUE(reader.at_end());
        const std::size_t refills = reader.refills();
        EXPECT_EQ(reader.get(), -1);
        EXPECT_EQ(reader.get(), -1);
        // After the end, get keeps returning -1 without asking for another window.
        EXPECT_EQ(reader.refills(), refills) << "no refill after the end";
        EXPECT_TRUE(reader.available().empty());
    }
}

TEST(Reader, AvailableAndConsumeWalkTheWindows) {
    const Bytes data = binary_data(100);
    ChunkedReader reader(data, 30);
    Bytes got;
    // Takes only one byte per available() call, so each window is walked byte by byte and no
    // window may be larger than the 30 given.
    for (auto block = reader.available(); !block.empty(); block = reader.available()) {
        EXPECT_LE(block.size(), 30u);
        got.insert(got.end(), block.begin(), block.begin() + 1);
        reader.consume(1);
    }
    EXPECT_EQ(got, data);
}

TEST(Reader, EmptyBufferIsAtEnd) {
    const Bytes none;
    MemoryReader reader(none);
    EXPECT_EQ(reader.get(), -1);
    EXPECT_TRUE(reader.at_end());
    EXPECT_FALSE(reader.failed());
}

TEST(Reader, RewindStartsAgain) {
    const Bytes data = bytes_of("abc");
    MemoryReader reader(data);
    while (reader.get() >= 0) {
    }
    reader.rewind();
    EXPECT_EQ(reader.get(), 'a');
}

TEST(Writer, FlushesFullBuffersThenTheRestOnFinish) {
    const Bytes data = random_data(150);
    RecordingWriter writer(64);
    writer.write(Bytes(data.begin(), data.begin() + 10));
    // 10 bytes by write plus 140 by put make 150; with capacity 64 the buffer flushes at 64 and
    // 128, leaving 22 bytes held until finish makes the third block.
    for (std::size_t i = 10; i < data.size(); ++i) writer.put(data[i]);
    // bytes_written counts bytes still in the buffer as well as those flushed.
    EXPECT_EQ(writer.bytes_written(), 150u);
    ASSERT_EQ(writer.blocks.size(), 2u);
    EXPECT_EQ(writer.blocks[0].size(), 64u);
    EXPECT_TRUE(writer.finish());
    ASSERT_EQ(writer.blocks.size(), 3u);
    Bytes joined;
    for (const Bytes& b : writer.blocks) joined.insert(joined.end(), b.begin(), b.end());
    EXPECT_EQ(joined, data);
    EXPECT_TRUE(writer.finish()) << "a second finish has nothing to flush";
    EXPECT_EQ(writer.blocks.size(), 3u);
}

TEST(Writer, LargeWriteGoesThroughTheBuffer) {
    const Bytes data = random_data(1000);
    RecordingWriter writer(64);
    writer.write(data);
    writer.finish();
    Bytes joined;
    for (const Bytes& b : writer.blocks) {
        EXPECT_LE(b.size(), 64u);
        joined.insert(joined.end(), b.begin(), b.end());
    }
    EXPECT_EQ(joined, data);
}

TEST(Writer, FailureStopsFlushingAndResetClearsIt) {
    // Capacity 8 and fail_at 1: the first 8 bytes are recorded, the second flush fails, and the
    // failure sticks, so the other 32 bytes are counted but never recorded.
    RecordingWriter writer(8, 1);
    for (int i = 0; i < 40; ++i) writer.put(static_cast<std::uint8_t>(i));
    EXPECT_TRUE(writer.failed());
    EXPECT_EQ(writer.blocks.size(), 1u);
    EXPECT_EQ(writer.bytes_written(), 40u);
    // finish reports the earlier failure; reset then clears both the failed state and the byte
    // count.
    EXPECT_FALSE(writer.finish());
    writer.reset();
    EXPECT_FALSE(writer.failed());
    EXPECT_EQ(writer.bytes_written(), 0u);
}

TEST(Writer, VectorWriterLimit) {
    Bytes out;
    // A VectorWriter limit of 100 takes exactly 100 bytes; the 101st makes finish fail and leaves
    // the vector at 100.
    VectorWriter writer(out, 100);
    writer.write(random_data(100));
    EXPECT_TRUE(writer.finish());
    EXPECT_EQ(out.size(), 100u);
    writer.put(1);
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(out.size(), 100u);
}

TEST(CodecIo, ReadFailureIsReported) {
    DecoderTables tables;
    CompressorTables ctables;
    const Bytes data = text_data(20000);
    for (int m = 1; m <= 9; ++m) {
        const Bytes member = member_data(m, data);
        // Only the first half of each member is delivered before the reader fails, so a decoder
        // that reached the end early would wrongly report ok instead of read_failed.
        const Bytes first_half(member.begin(), member.begin() + member.size() / 2);
        FailingReader reader(first_half);
        Bytes out;
        VectorWriter writer(out);
        EXPECT_EQ(decode_member(m, reader, writer, tables), DecodeStatus::read_failed) << m;
    }
    // For encoding the whole input is delivered and the next refill fails, so the encoder must
    // report the failure rather than end the member quietly.
    for (int m : {2, 3, 8, 9}) {
        FailingReader reader(data);
        Bytes out;
        VectorWriter writer(out);
        EXPECT_EQ(encode_member(m, reader, writer, ctables), EncodeStatus::read_failed) << m;
    }
}

TEST(CodecIo, WriteFailureIsReported) {
    CompressorTables ctables;
    DecoderTables tables;
    const Bytes data = text_data(20000);
    for (int m : {2, 3, 8, 9}) {
        MemoryReader reader(data);
        // fail_at 0 rejects the first flush, so both the encoder and the decoder must stop with
        // write_failed.
        RecordingWriter writer(64, 0);
        EXPECT_EQ(encode_member(m, reader, writer, ctables), EncodeStatus::write_failed) << m;
        const Bytes encoded = encode(m, data);
        MemoryReader in(encoded);
        RecordingWriter out(64, 0);
        EXPECT_EQ(decode_member(m, in, out, tables), DecodeStatus::write_failed) << m;
    }
}

}  // namespace
}  // namespace arc::test
