/*
 * Encodes one member and reports its sizes and CRC. The input is read through a CountingSource
 * that sums and checksums every byte. It is then either copied as stored, or fed to a MatchFinder
 * whose matches pack() turns into the literals and matches of a BlockEncoder writing through a
 * BitWriter. Because the CRC and original size come from the counted bytes, they cover exactly
 * what was read.
 */
#include "lha/encode.h"

#include <memory>

#include "bit_writer.h"
#include "block_encoder.h"
#include "lha/crc16.h"
#include "match_finder.h"

namespace lha {
namespace {

// Counts and checks what the coder reads.
class CountingSource final : public Source {
public:
    explicit CountingSource(Source& source) : source_(source) {}
    long read(std::uint8_t* data, std::size_t size) override {
        const long count = source_.read(data, size);
        if (count > 0) {
            crc_.add({data, static_cast<std::size_t>(count)});
            total_ += static_cast<std::uint64_t>(count);
        }
        return count;
    }
    std::uint64_t total() const { return total_; }
    std::uint16_t crc() const { return crc_.value(); }

private:
    Source& source_;
    Crc16 crc_;
    std::uint64_t total_ = 0;
};

// Matches at least this long are taken without looking one byte further.
constexpr int kGoodEnough = 64;

// Walks the data: at each position the longest match is taken unless the
// next position has a longer one, in which case this byte goes as a literal.
bool pack(MatchFinder& finder, BlockEncoder& blocks) {
    // pack keeps a pending match for the current position and looks one position ahead before
    // taking it. For example, a 4-byte match here and a 6-byte match at the next position send
    // this byte as a literal and keep the 6.
    if (!finder.fill()) return false;
    Match pending = finder.find();
    while (finder.ahead() > 0) {
        const Match here = pending;
        const std::uint8_t byte = finder.byte_at_position();
        finder.advance();
        if (!finder.fill()) return false;
        if (here.length == 0) {
            blocks.literal(byte);
            pending = finder.find();
            continue;
        }
        const Match next = here.length < kGoodEnough ? finder.find() : Match{};
        if (next.length > here.length) {
            blocks.literal(byte);
            pending = next;
            continue;
        }
        blocks.match(here.length, here.distance);
        // The first byte of the match was already advanced past; this loop steps over the
        // remaining length-1 bytes, refilling as it goes.
        for (int skipped = 1; skipped < here.length; ++skipped) {
            finder.advance();
            if (!finder.fill()) return false;
        }
        pending = finder.find();
    }
    return true;
}

EncodeResult copy_stored(CountingSource& in, Sink& out) {
    EncodeResult result;
    auto buffer = std::make_unique<std::uint8_t[]>(1 << 16);
    for (;;) {
        const long count = in.read(buffer.get(), 1 << 16);
        if (count < 0) result.status = Status::read_failed;
        if (count <= 0) break;
        if (!out.write(buffer.get(), static_cast<std::size_t>(count))) {
            result.status = Status::write_failed;
            break;
        }
        result.packed_size += static_cast<std::uint64_t>(count);
    }
    return result;
}

}  // namespace

EncodeResult encode_member(Method method, Source& in, Sink& out) {
    CountingSource counted(in);
    EncodeResult result;
    if (method == Method::lh0) {
        result = copy_stored(counted, out);
    } else {
        BitWriter bits(out);
        BlockEncoder blocks(method, bits);
        auto finder = std::make_unique<MatchFinder>(dictionary_bits(method), counted);
        // pack returns false only when a refill of the finder fails, and this is reported as
        // read_failed. The block is still flushed and the bits finished.
        if (!pack(*finder, blocks)) result.status = Status::read_failed;
        blocks.flush();
        // A write failure does not replace an earlier read failure.
        if (!bits.finish() && result.status == Status::ok) result.status = Status::write_failed;
        // written() counts the bytes passed to the sink, including those of writes after a
        // failure.
        result.packed_size = bits.written();
    }
    result.original_size = counted.total();
    result.crc = counted.crc();
    return result;
}

EncodeResult encode_buffer(Method method, std::span<const std::uint8_t> data,
                           std::vector<std::uint8_t>& packed) {
    MemorySource source(data);
    VectorSink sink;
    const EncodeResult result = encode_member(method, source, sink);
    packed = std::move(sink.bytes());
    return result;
}

}  // namespace lha
