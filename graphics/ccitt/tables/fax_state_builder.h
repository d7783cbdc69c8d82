#pragma once
// Builds the decoder's state tables from the code words: for every state and
// every byte, the code (if any) that the byte's bits complete from that
// state, and the state to go on with. The result is the unpacked block of
// ccitt/fax_tables.h, byte for byte.
#include <cstdint>
#include <vector>

namespace ccitt {

// The whole block: mode rows, run-length rows, uncompressed-mode rows, four
// zero bytes. Throws std::logic_error if the code words do not give the
// table sizes the layout fixes (a fault in the code word lists).
std::vector<std::uint8_t> build_fax_tables();

}  // namespace ccitt
