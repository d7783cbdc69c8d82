#pragma once
// The alphabets of the block-coded methods -lh4- .. -lh7-.
#include <cstddef>

#include "lha/method.h"

namespace lha {

// Literal/length codes: 256 bytes, then match lengths 3..256.
inline constexpr int kLiteralCodes = 510;
inline constexpr int kMinMatch = 3;
inline constexpr int kMaxMatch = 256;
// Code-length codes: 0..2 runs of zero lengths, 3..18 lengths 1..16.
inline constexpr int kLengthCodes = 19;
inline constexpr int kLengthCountBits = 5;
inline constexpr int kLiteralCountBits = 9;
inline constexpr int kMaxCodeLength = 16;
// The code-length header of the code-length codes has a run of zeros after
// its third entry.
inline constexpr int kLengthCodeSpecial = 3;
inline constexpr int kPositionCodesMax = 17;

// The position alphabet of a method: codes 0..dictionary bits.
inline int position_codes(Method method) {
    const int bits = dictionary_bits(method);
    return bits < 13 ? 14 : bits + 1;
}
// The width of the position alphabet's count field.
inline int position_count_bits(Method method) { return dictionary_bits(method) <= 13 ? 4 : 5; }

}  // namespace lha
