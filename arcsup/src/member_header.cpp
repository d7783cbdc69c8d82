/*
 * Converts member headers between their byte form and MemberHeader. read_member reads the body
 * after the marker and method with the length header_body_size gives, and parse_header_body
 * decodes it. encode_header produces the full 29-byte form.
 */
#include "member_header.h"

#include <algorithm>
#include <cstring>

#include "arc/method.h"
#include "platform/le_bytes.h"

namespace arcsup {

using platform::load_u16;
using platform::load_u32;
using platform::store_u16;
using platform::store_u32;

std::string MemberHeader::name_text() const {
    return std::string(name.data(), strnlen(name.data(), max_name_length));
}

bool MemberHeader::set_name(const std::string& text) {
    if (text.size() > max_name_length) return false;
    name.fill('\0');
    std::memcpy(name.data(), text.data(), text.size());
    return true;
}

std::size_t header_body_size(int method) {
    // A method-1 header has no 4-byte uncompressed size, so its body is 23 bytes instead of 27.
    return method == arc::method::stored_old ? old_header_size - 2 : header_size - 2;
}

MemberHeader parse_header_body(int method, std::span<const std::uint8_t> body) {
    MemberHeader h;
    std::memcpy(h.name.data(), body.data(), std::min(body.size(), name_field_size));
    // Forces a terminator even when the stored name fills all 13 bytes.
    h.name[max_name_length] = '\0';
    // Body offsets are the encoded offsets minus 2, for the marker and method bytes: the
    // compressed size sits at 13 here and at 15 in encode_header.
    h.compressed_size = load_u32(body, 13);
    h.date = load_u16(body, 17);
    h.time = load_u16(body, 19);
    h.crc = load_u16(body, 21);
    if (method == arc::method::stored_old) {
        h.method = arc::method::stored;
        h.size = h.compressed_size;
    } else {
        h.method = method;
        h.size = load_u32(body, 23);
    }
    return h;
}

std::array<std::uint8_t, header_size> encode_header(const MemberHeader& h) {
    std::array<std::uint8_t, header_size> out{};
    out[0] = header_marker;
    out[1] = static_cast<std::uint8_t>(h.method);
    std::memcpy(out.data() + 2, h.name.data(), name_field_size);
    store_u32(out.data() + 15, h.compressed_size);
    store_u16(out.data() + 19, h.date);
    store_u16(out.data() + 21, h.time);
    store_u16(out.data() + 23, h.crc);
    store_u32(out.data() + 25, h.size);
    return out;
}

}  // namespace arcsup
