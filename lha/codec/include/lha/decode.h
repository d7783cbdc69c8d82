#pragma once
// Unpacking one member's data.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "lha/method.h"
#include "lha/status.h"
#include "lha/stream.h"

namespace lha {

// The decoders hand their output to the sink in pieces of this size; only
// the last piece of a member may be shorter.
inline constexpr std::size_t kOutputPiece = 16384;

// Unpacks `original_size` bytes of `method` from `packed` (which delivers the
// member's packed data and then ends) into `out`. Work is linear in the
// bytes read and written; no input, however damaged, makes it read or write
// outside its buffers: damage ends the run with a status after the pieces
// written so far. The caller checks the CRC over what reached the sink.
Status decode_member(Method method, Source& packed, std::uint64_t original_size, Sink& out);

// The same from and into memory; `out` receives the unpacked bytes.
Status decode_buffer(Method method, std::span<const std::uint8_t> packed,
                     std::uint64_t original_size, std::vector<std::uint8_t>& out);

}  // namespace lha
