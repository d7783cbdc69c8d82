/*
 * Decodes one member. The stored method is copied from source to sink in pieces, and every other
 * method goes to the block decoder. decode_buffer wraps both for bytes held in memory.
 */
#include "lha/decode.h"

#include <algorithm>
#include <memory>

#include "block_decoder.h"

namespace lha {
namespace {

// -lh0-: the data as it is, passed on in whole pieces.
Status copy_stored(Source& packed, std::uint64_t original_size, Sink& out) {
    auto piece = std::make_unique<std::uint8_t[]>(kOutputPiece);
    std::uint64_t remaining = original_size;
    while (remaining > 0) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kOutputPiece));
        std::size_t have = 0;
        // Short reads are gathered until the piece is full or the source ends, so every write
        // except the last gets a whole piece.
        while (have < want) {
            const long count = packed.read(piece.get() + have, want - have);
            if (count < 0) return Status::read_failed;
            if (count == 0) break;
            have += static_cast<std::size_t>(count);
        }
        // Bytes read before an early end are still written; only then is truncated returned.
        if (have > 0 && !out.write(piece.get(), have)) return Status::write_failed;
        if (have < want) return Status::truncated;
        remaining -= have;
    }
    return Status::ok;
}

}  // namespace

Status decode_member(Method method, Source& packed, std::uint64_t original_size, Sink& out) {
    if (method == Method::lh0) return copy_stored(packed, original_size, out);
    return decode_blocks(method, packed, original_size, out);
}

Status decode_buffer(Method method, std::span<const std::uint8_t> packed,
                     std::uint64_t original_size, std::vector<std::uint8_t>& out) {
    MemorySource source(packed);
    VectorSink sink;
    const Status status = decode_member(method, source, original_size, sink);
    // The output is handed back even when decoding failed, holding whatever was produced before
    // the failure.
    out = std::move(sink.bytes());
    return status;
}

}  // namespace lha
