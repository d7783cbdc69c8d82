#pragma once
// Files compressed in the "SZDD" format of the old file compression tools
// (README.TX_): a 14-byte header, then an LZSS stream.
//
// Header: "SZDD" 0x88 0xF0 0x27 0x33, the mode 'A', the last character of
// the original name (0 when it was not kept), the expanded size as a 32-bit
// little-endian number. Stream: a flag byte, then eight items, one per bit
// from the lowest; a set bit is a literal byte, a clear bit a two-byte
// reference into a 4096-byte ring of the bytes written so far (filled with
// spaces at the start, first write at 4096 - 16): offset = first byte |
// (high nibble of the second << 4), length = low nibble of the second + 3.
//
// Expansion is bounded: it writes exactly the header's expanded size, never
// reads past the end of the input, and takes a stream that ends early (or a
// size no stream of that length could produce) as damaged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

namespace platform {

inline constexpr std::size_t kSzddHeaderSize = 14;

struct SzddHeader {
    char last_char;  // the name's missing last character; 0 = unknown
    std::uint32_t expanded_size;
};

// The header at the start of `bytes`; none when they do not begin with the
// eight signature bytes. A signature followed by a short or unknown-mode
// header gives none as well (see szdd_signature_at).
PLATFORM_API std::optional<SzddHeader> parse_szdd_header(std::span<const std::uint8_t> bytes);

// Whether `bytes` begin with the eight signature bytes.
PLATFORM_API bool szdd_signature_at(std::span<const std::uint8_t> bytes);

// Whether the file at `path` begins with the eight signature bytes.
PLATFORM_API bool is_szdd_file(std::string_view path);

// The name a compressed file expands to: for an SZDD file whose name ends in
// '_', that character is replaced by the header's last character, or
// dropped when the header has none ("SETUP.WR_" -> "SETUP.WR"). Any other
// path (not SZDD, unreadable, no '_' at the end) comes back unchanged.
PLATFORM_API std::string szdd_expanded_name(std::string_view path);

enum class SzddResult {
    ok,
    not_szdd,  // no signature, an unknown mode or a header cut short
    damaged,   // the stream ends before the expanded size is reached
    read_failed,
    write_failed,  // the target cannot be created, written or named
};

// The most bytes `stream_bytes` of LZSS stream can expand to.
PLATFORM_API std::uint64_t szdd_max_expansion(std::uint64_t stream_bytes);

// Expands a whole SZDD file held in memory (header included) into `out`,
// which is cleared first; on failure `out` holds what was expanded so far.
PLATFORM_API SzddResult expand_szdd(std::span<const std::uint8_t> file,
                                    std::vector<std::uint8_t>& out);

// Expands the SZDD file `source` into `target`. The target gets its name
// only once it is complete, replacing a file of that name; on any failure
// no target file (not even a partial one) is left and an old one stays.
PLATFORM_API SzddResult expand_szdd_file(std::string_view source, std::string_view target);

}  // namespace platform
