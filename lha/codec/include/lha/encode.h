#pragma once
// Packing one member's data with a block-coded method (-lh5- is what
// archives are written with; -lh4-, -lh6- and -lh7- use the same coder with
// their own dictionary). Matches are found through hash chains over the
// dictionary, with one step of lazy evaluation.
#include <cstdint>
#include <span>
#include <vector>

#include "lha/method.h"
#include "lha/status.h"
#include "lha/stream.h"

namespace lha {

struct EncodeResult {
    Status status = Status::ok;
    std::uint64_t original_size = 0;  // bytes read from the source
    std::uint64_t packed_size = 0;    // bytes written to the sink
    std::uint16_t crc = 0;            // CRC-16 of the bytes read
};

// Packs everything `in` delivers into `out`. -lh0- copies. A method the
// coder does not write gives unsupported_method.
EncodeResult encode_member(Method method, Source& in, Sink& out);

// The same from and into memory.
EncodeResult encode_buffer(Method method, std::span<const std::uint8_t> data,
                           std::vector<std::uint8_t>& packed);

}  // namespace lha
