// Win32 MulDiv.
#include "platform/muldiv.h"

#include <climits>
#include <cstdint>

extern "C" int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // |product| <= 2^62 and |c| <= 2^31: neither the magnitudes nor the sum
    // below leave 64 bits.
    const std::int64_t n = product < 0 ? -product : product;
    const std::int64_t d = c < 0 ? -static_cast<std::int64_t>(c) : c;
    const std::int64_t q = (n + d / 2) / d;
    const std::int64_t result = (product < 0) != (c < 0) ? -q : q;
    if (result > INT_MAX || result < INT_MIN) return -1;
    return static_cast<int>(result);
}
