#pragma once
// The block-coded methods -lh4- .. -lh7-: LZSS matches and literals under
// static Huffman codes that each block sends ahead of its symbols.
#include <cstdint>

#include "lha/method.h"
#include "lha/status.h"
#include "lha/stream.h"

namespace lha {

Status decode_blocks(Method method, Source& packed, std::uint64_t original_size, Sink& out);

}  // namespace lha
