/*
 * Reads groups as pairs of lines and converts their values. FileGroups takes a code line and a
 * value line from the byte reader, parses the code, and fills the value fields according to the
 * code's kind. StoredGroups hands back the groups kept from a block definition, one after another.
 */
#include "dxf_group.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace mirv::dxf {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// One line without its line end; a carriage return before the line feed is
// dropped. The line counts as read only when its line feed arrived.
ReadStatus read_line(ByteReader& in, std::string& out, std::size_t limit) {
    out.clear();
    for (;;) {
        int c = in.byte();
        // End of input in the middle of a line reports end and drops the partial line.
        if (c < 0) return ReadStatus::end;
        if (c == '\n') break;
        // The limit is checked before each byte is kept, so a line of exactly limit characters
        // still fits, and a trailing carriage return counts toward it.
        if (out.size() == limit) return ReadStatus::too_long;
        out.push_back(static_cast<char>(c));
    }
    if (!out.empty() && out.back() == '\r') out.pop_back();
    return ReadStatus::ok;
}

}  // namespace

ValueKind kind_of_code(int code) {
    // Codes 0-9 and 999-1009 are text; 60-79, 170-175 and 1060-1079 are integers. Every other
    // code, negative ones included, is read as real.
    if ((code >= 0 && code <= 9) || (code >= 999 && code <= 1009)) return ValueKind::string;
    if ((code >= 60 && code <= 79) || (code >= 170 && code <= 175) ||
        (code >= 1060 && code <= 1079))
        return ValueKind::integer;
    return ValueKind::real;
}

std::int32_t leading_integer(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), kMax + 1);
    value = negative ? -value : std::min(value, kMax);
    return static_cast<std::int32_t>(value);
}

float leading_real(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    if (i < text.size() && text[i] == '+') ++i;
    double value = 0;
    // from_chars does not accept a leading plus, hence the skip above. It stops at the first
    // character that cannot continue the number.
    auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    (void)end;
    if (error != std::errc{}) return 0.0f;
    // Values beyond float range become a signed infinity, since converting them to float directly
    // is undefined.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        return value < 0 ? -std::numeric_limits<float>::infinity()
                         : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

void convert_value(Group& g) {
    g.kind = kind_of_code(g.code);
    // Integer-kind and real-kind values both get the integer reading, so a real group "12.7" also
    // carries integer 12.
    g.integer = g.kind == ValueKind::string ? 0 : leading_integer(g.text);
    g.real = g.kind == ValueKind::real ? leading_real(g.text) : 0.0;
}

ReadStatus FileGroups::next(Group& g) {
    // The code line goes into a member buffer reused between calls. A missing or overlong line
    // ends the read with that status.
    if (ReadStatus s = read_line(in_, code_line_, kCodeLineLimit); s != ReadStatus::ok) return s;
    if (ReadStatus s = read_line(in_, g.text, kValueLineLimit); s != ReadStatus::ok) return s;
    g.code = leading_integer(code_line_);
    convert_value(g);
    return ReadStatus::ok;
}

ReadStatus StoredGroups::next(Group& g) {
    // Each call advances at_, so the source replays its groups once and then keeps reporting end.
    if (at_ == groups_.size()) return ReadStatus::end;
    g = groups_[at_++];
    return ReadStatus::ok;
}

}  // namespace mirv::dxf
