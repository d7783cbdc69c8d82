/*
 * Finds an archive type from signature bytes in a buffer read from the front of a file.
 * scan_signatures tries each offset in turn and returns the type of the first signature it meets,
 * so the lowest offset wins. At any one offset, LZH is tried before ARC, ARJ, RAR and ZOO. The
 * Bytes view lets the byte tests look ahead near the end as if the buffer were zero-filled.
 */
#include "detect/signatures.h"

#include <cstring>

#include "corax32.h"
#include "platform/le_bytes.h"

namespace corax {
namespace {

constexpr std::size_t kTail = 10;
constexpr std::size_t kArcNameMax = 12;

class Bytes {
public:
    explicit Bytes(std::span<const unsigned char> data) : data_(data) {}
    // Bytes past the end read as zero, as from a zero-filled buffer.
    unsigned char at(std::size_t i) const { return i < data_.size() ? data_[i] : 0; }
    bool equals(std::size_t p, const char* text) const {
        for (std::size_t i = 0; text[i]; ++i)
            if (at(p + i) != static_cast<unsigned char>(text[i])) return false;
        return true;
    }
    std::uint32_t u32(std::size_t p) const { return platform::load_u32(data_, p); }

private:
    std::span<const unsigned char> data_;
};

bool is_lzh(const Bytes& b, std::size_t p) { return b.equals(p, "-lh") && b.at(p + 4) == '-'; }

bool is_arc(const Bytes& b, std::size_t p, std::uint64_t file_size) {
    if (b.at(p) != 0x1A) return false;
    // The byte is read as signed, so a value of 0x80 or more is negative and fails the 1 to 9
    // range.
    auto method = static_cast<signed char>(b.at(p + 1));
    if (method < 1 || method > 9) return false;
    if (b.u32(p + 15) > file_size) return false;
    // A zero byte must follow within the 13 bytes from p + 2, with i running from 0 to 12.
    for (std::size_t i = 0; i <= kArcNameMax; ++i)
        if (b.at(p + 2 + i) == 0) return true;
    return false;
}

bool is_arj(const Bytes& b, std::size_t p) { return b.at(p) == 0x60 && b.at(p + 1) == 0xEA; }
bool is_rar(const Bytes& b, std::size_t p) { return b.equals(p, "Rar!\x1A"); }
bool is_zoo(const Bytes& b, std::size_t p) { return b.equals(p, "ZOO 2"); }

}  // namespace

int scan_signatures(std::span<const unsigned char> data, std::uint64_t file_size) {
    // The last ten bytes are never start positions, so a buffer of ten bytes or fewer holds none.
    if (data.size() <= kTail) return CXT_NONE;
    const Bytes b(data);
    const std::size_t end = data.size() - kTail;
    for (std::size_t p = 0; p < end; ++p) {
        // Every signature starts with one of these bytes; skip the rest fast.
        const unsigned char c = data[p];
        if (c != '-' && c != 0x1A && c != 0x60 && c != 'R' && c != 'Z') continue;
        if (is_lzh(b, p)) return CXT_LZH;
        if (is_arc(b, p, file_size)) return CXT_ARC;
        if (is_arj(b, p)) return CXT_ARJ;
        if (is_rar(b, p)) return CXT_RAR;
        if (is_zoo(b, p)) return CXT_ZOO;
    }
    return CXT_NONE;
}

}  // namespace corax
