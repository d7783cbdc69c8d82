// The LHA decoders over arbitrary packed data. The first byte picks the
// method (its value modulo 5: -lh0-, -lh4-, -lh5-, -lh6-, -lh7-), the next
// three give the unpacked size (little-endian, its low 18 bits: at most
// 256 KiB); the rest is the member's packed data. Output goes to a sink
// that checks the piece sizes and keeps only a count. The same bytes are
// then packed with the method and unpacked again, which must give them
// back.
#include <cstdint>
#include <span>
#include <vector>

#include "lha/decode.h"
#include "lha/encode.h"

namespace {

// Pieces of kOutputPiece bytes, a shorter one only at the end.
class CheckingSink final : public lha::Sink {
public:
    bool write(const std::uint8_t*, std::size_t size) override {
        if (size == 0 || size > lha::kOutputPiece || short_seen_) __builtin_trap();
        if (size < lha::kOutputPiece) short_seen_ = true;
        total += size;
        return true;
    }
    std::uint64_t total = 0;

private:
    bool short_seen_ = false;
};

constexpr lha::Method kMethods[] = {lha::Method::lh0, lha::Method::lh4, lha::Method::lh5,
                                    lha::Method::lh6, lha::Method::lh7};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const lha::Method method = kMethods[data[0] % 5];
    const std::uint64_t original =
        (data[1] | (data[2] << 8) | (std::uint64_t{data[3]} << 16)) & 0x3FFFF;
    const std::span<const std::uint8_t> packed(data + 4, size - 4);

    lha::MemorySource source(packed);
    CheckingSink sink;
    const lha::Status status = lha::decode_member(method, source, original, sink);
    if (status == lha::Status::ok && sink.total != original) __builtin_trap();
    if (sink.total > original) __builtin_trap();

    std::vector<std::uint8_t> repacked, unpacked;
    const lha::EncodeResult result = lha::encode_buffer(method, packed, repacked);
    if (result.status != lha::Status::ok || result.original_size != packed.size()) __builtin_trap();
    if (lha::decode_buffer(method, repacked, packed.size(), unpacked) != lha::Status::ok)
        __builtin_trap();
    if (unpacked.size() != packed.size() ||
        !std::equal(unpacked.begin(), unpacked.end(), packed.begin()))
        __builtin_trap();
    return 0;
}
