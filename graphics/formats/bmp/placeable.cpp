/*
 * Packs a picture box into the placeable-header byte form, unpacks it, and copies it to and from
 * IPPICTUREINFO. encode zeroes the buffer, stores the key, the box and the units per inch in
 * little-endian order, then stores a checksum of the bytes before offset 20. decode checks only
 * the key; it does not verify the checksum.
 */
#include "placeable.h"

#include <cstring>

#include "platform/le_bytes.h"

namespace mirv::wmf {

using platform::load_i16;
using platform::load_u16;
using platform::load_u32;
using platform::store_i16;
using platform::store_u16;
using platform::store_u32;

std::uint16_t checksum(const std::uint8_t (&bytes)[kPlaceableBytes]) {
    std::uint16_t sum = 0;
    // XOR of the ten 16-bit words at offsets 0 to 18.
    for (std::size_t i = 0; i < 20; i += 2) sum ^= load_u16(bytes + i);
    return sum;
}

void encode(const Placeable& p, std::uint8_t (&out)[kPlaceableBytes]) {
    std::memset(out, 0, sizeof out);
    store_u32(out, kPlaceableKey);
    store_i16(out + 6, p.left);
    store_i16(out + 8, p.top);
    store_i16(out + 10, p.right);
    store_i16(out + 12, p.bottom);
    store_u16(out + 14, p.inch);
    // The checksum is computed last because it covers every field stored before it; the zeroed
    // bytes at offsets 4 and 16 to 19 add nothing to it.
    store_u16(out + 20, checksum(out));
}

bool decode(const std::uint8_t (&in)[kPlaceableBytes], Placeable& out) {
    if (load_u32(in) != kPlaceableKey) return false;
    out.left = load_i16(in + 6);
    out.top = load_i16(in + 8);
    out.right = load_i16(in + 10);
    out.bottom = load_i16(in + 12);
    out.inch = load_u16(in + 14);
    return true;
}

void to_info(const Placeable& p, IPPICTUREINFO& info) {
    // Fields of info that the box does not set are left at zero.
    std::memset(&info, 0, sizeof info);
    info.left = p.left;
    info.top = p.top;
    info.right = p.right;
    info.bottom = p.bottom;
    info.inch = p.inch;
}

Placeable from_info(const IPPICTUREINFO& info) {
    return {info.left, info.top, info.right, info.bottom, info.inch};
}

}  // namespace mirv::wmf
