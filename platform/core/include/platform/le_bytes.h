#pragma once
// Little-endian numbers in bytes: the fields of file formats, archive
// headers and metafile records, read and written the same way everywhere.
//
// Two forms of each reader and writer:
// - at a pointer: the caller guarantees the 2 or 4 bytes are there (for
//   fixed-size headers and loops that checked their bounds already);
// - at an offset of a span, bounded: bytes past the span's end read as zero,
//   as from a zero-filled buffer, and are never written, so a short buffer
//   is never read or written outside.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// At a pointer.
constexpr std::uint16_t load_u16(const std::uint8_t* p) noexcept {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
constexpr std::uint32_t load_u32(const std::uint8_t* p) noexcept {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
constexpr std::int16_t load_i16(const std::uint8_t* p) noexcept {
    return static_cast<std::int16_t>(load_u16(p));
}
constexpr std::int32_t load_i32(const std::uint8_t* p) noexcept {
    return static_cast<std::int32_t>(load_u32(p));
}

constexpr void store_u16(std::uint8_t* p, std::uint16_t v) noexcept {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
constexpr void store_u32(std::uint8_t* p, std::uint32_t v) noexcept {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}
constexpr void store_i16(std::uint8_t* p, std::int16_t v) noexcept {
    store_u16(p, static_cast<std::uint16_t>(v));
}
constexpr void store_i32(std::uint8_t* p, std::int32_t v) noexcept {
    store_u32(p, static_cast<std::uint32_t>(v));
}

// At an offset of a span, bounded.
namespace le_detail {
constexpr std::uint32_t byte_at(std::span<const std::uint8_t> bytes, std::size_t at) noexcept {
    return at < bytes.size() ? bytes[at] : 0u;
}
constexpr bool fits(std::size_t size, std::size_t offset, std::size_t n) noexcept {
    return offset <= size && n <= size - offset;
}
}  // namespace le_detail

constexpr std::uint16_t load_u16(std::span<const std::uint8_t> bytes, std::size_t offset) noexcept {
    using le_detail::byte_at;
    if (offset > bytes.size()) return 0;
    return static_cast<std::uint16_t>(byte_at(bytes, offset) | (byte_at(bytes, offset + 1) << 8));
}
constexpr std::uint32_t load_u32(std::span<const std::uint8_t> bytes, std::size_t offset) noexcept {
    if (offset > bytes.size()) return 0;
    return static_cast<std::uint32_t>(load_u16(bytes, offset)) |
           (static_cast<std::uint32_t>(load_u16(bytes, offset + 2)) << 16);
}
constexpr std::int16_t load_i16(std::span<const std::uint8_t> bytes, std::size_t offset) noexcept {
    return static_cast<std::int16_t>(load_u16(bytes, offset));
}
constexpr std::int32_t load_i32(std::span<const std::uint8_t> bytes, std::size_t offset) noexcept {
    return static_cast<std::int32_t>(load_u32(bytes, offset));
}

// False, writing nothing, when the value does not fit in the span there.
constexpr bool store_u16(std::span<std::uint8_t> bytes, std::size_t offset,
                         std::uint16_t v) noexcept {
    if (!le_detail::fits(bytes.size(), offset, 2)) return false;
    store_u16(bytes.data() + offset, v);
    return true;
}
constexpr bool store_u32(std::span<std::uint8_t> bytes, std::size_t offset,
                         std::uint32_t v) noexcept {
    if (!le_detail::fits(bytes.size(), offset, 4)) return false;
    store_u32(bytes.data() + offset, v);
    return true;
}
constexpr bool store_i16(std::span<std::uint8_t> bytes, std::size_t offset,
                         std::int16_t v) noexcept {
    return store_u16(bytes, offset, static_cast<std::uint16_t>(v));
}
constexpr bool store_i32(std::span<std::uint8_t> bytes, std::size_t offset,
                         std::int32_t v) noexcept {
    return store_u32(bytes, offset, static_cast<std::uint32_t>(v));
}

// At the end of a growing buffer.
inline void append_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void append_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    append_u16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    append_u16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace platform
