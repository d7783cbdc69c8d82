/*
 * Unpacks the first member of a packed "ARCHIV" resource into a global memory block.
 * unpack_resource finds the archive's bytes, counts the attempt and hands them to unpack_archive.
 * That reads and checks the level-0 header into a Member and allocates a zero-filled block of the
 * unpacked size. It then decodes into the locked block through a BlockSink, which bounds every
 * write and keeps a running CRC-16. The block goes back to the caller only when the decoder
 * succeeds, exactly the unpacked size was written and the CRC matches the header's; otherwise it
 * is freed and null is returned.
 */
#include "frame/resource_unpacker.h"

#include <algorithm>
#include <optional>
#include <string>

#include "frame/packed_resources.h"
#include "lha/crc16.h"
#include "lha/decode.h"
#include "lha/method.h"
#include "lha/stream.h"

namespace mirv {
namespace {

// Shared by unpack_resource and resource_unpack_count; it counts archives found, whether or not
// their unpacking then succeeds.
std::size_t unpack_count = 0;

// Offsets in a level-0 header, counted from its size byte.
constexpr std::size_t kChecksumAt = 1;
constexpr std::size_t kMethodAt = 2;
constexpr std::size_t kPackedSizeAt = 7;
constexpr std::size_t kUnpackedSizeAt = 11;
constexpr std::size_t kNameLengthAt = 21;
constexpr std::size_t kNameAt = 22;

struct Member {
    lha::Method method;
    std::uint32_t unpacked_size;
    std::uint16_t crc;
    std::span<const std::uint8_t> packed;
};

// Reads the bytes from the highest offset down, so the first byte ends up least significant; for
// example, 0x34 0x12 gives 0x1234. The caller must keep at + bytes within b.
std::uint32_t little_endian(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

// "-lh" digit "-" with the digits 0, 4 and 5.
std::optional<lha::Method> served_method(std::span<const std::uint8_t> id) {
    // The five method bytes, compared as exact text; any other method, including other -lh digits,
    // gives none.
    const std::string text(id.begin(), id.end());
    if (text != "-lh0-" && text != "-lh4-" && text != "-lh5-") return std::nullopt;
    return lha::method_from_id(text);
}

// The first member of the archive; none when its header is not sound.
std::optional<Member> first_member(std::span<const std::uint8_t> archive) {
    if (archive.empty() || archive[0] == 0) return std::nullopt;  // no member
    // The size byte and the checksum byte come before the archive[0] header bytes; for example,
    // archive[0] = 30 gives header_end 32, and the checksum covers bytes 2..31.
    const std::size_t header_end = std::size_t{2} + archive[0];
    // 24 is the smallest header: an empty name followed by the two CRC bytes. This bound also
    // keeps the fixed-offset reads below inside the header.
    if (header_end > archive.size() || header_end < kNameAt + 2) return std::nullopt;
    std::uint8_t sum = 0;
    for (std::size_t i = kMethodAt; i < header_end; ++i)
        sum = static_cast<std::uint8_t>(sum + archive[i]);
    if (sum != archive[kChecksumAt]) return std::nullopt;
    const std::optional<lha::Method> method = served_method(archive.subspan(kMethodAt, 5));
    if (!method) return std::nullopt;
    const std::size_t name_length = archive[kNameLengthAt];
    // The name and the CRC after it must fit; for example, a name length of 8 needs header_end of
    // at least 32.
    if (kNameAt + name_length + 2 > header_end) return std::nullopt;
    const std::uint32_t packed_size = little_endian(archive, kPackedSizeAt, 4);
    // header_end <= archive.size() was checked above, so this subtraction cannot wrap.
    if (packed_size > archive.size() - header_end) return std::nullopt;
    return Member{*method, little_endian(archive, kUnpackedSizeAt, 4),
                  static_cast<std::uint16_t>(little_endian(archive, kNameAt + name_length, 2)),
                  archive.subspan(header_end, packed_size)};
}

// Takes the decoder's pieces into the locked output block, never beyond
// its end, adding them to the CRC.
class BlockSink final : public lha::Sink {
public:
    BlockSink(std::uint8_t* block, std::size_t size) : block_(block), size_(size) {}
    bool write(const std::uint8_t* data, std::size_t size) override {
        // written_ never exceeds size_, so the subtraction cannot wrap; a piece that would overrun
        // the block is refused whole.
        if (size > size_ - written_) return false;
        std::copy(data, data + size, block_ + written_);
        crc_.add({data, size});
        written_ += size;
        return true;
    }
    std::size_t written() const { return written_; }
    std::uint16_t crc() const { return crc_.value(); }

private:
    std::uint8_t* block_;
    std::size_t size_;
    std::size_t written_ = 0;
    lha::Crc16 crc_;
};

bool unpack_into(const Member& m, std::uint8_t* block) {
    lha::MemorySource packed(m.packed);
    // The sink's capacity is the unpacked size, so a decoder that yields more fails instead of
    // writing past the block.
    BlockSink out(block, m.unpacked_size);
    return lha::decode_member(m.method, packed, m.unpacked_size, out) == lha::Status::ok &&
           out.written() == m.unpacked_size && out.crc() == m.crc;
}

}  // namespace

HGLOBAL unpack_archive(std::span<const std::uint8_t> archive) {
    const std::optional<Member> member = first_member(archive);
    if (!member) return nullptr;
    HGLOBAL block = GlobalAlloc(GHND, member->unpacked_size);
    if (!block) return nullptr;
    auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
    // When the lock fails, nothing is unpacked and whole stays false, so the block is freed below.
    const bool whole = bytes && unpack_into(*member, bytes);
    if (bytes) GlobalUnlock(block);
    if (whole) return block;
    GlobalFree(block);
    return nullptr;
}

HGLOBAL unpack_resource(std::string_view name) {
    const std::span<const std::uint8_t> archive = find_packed_resource("ARCHIV", name);
    if (archive.empty()) return nullptr;
    ++unpack_count;
    return unpack_archive(archive);
}

std::size_t resource_unpack_count() { return unpack_count; }

}  // namespace mirv
