/*
 * Draws one line of DXF text through a GDI font built from the entity's height, angle and face,
 * and strips multi-line text of its formatting codes. draw_text scales the height by the drawer's
 * scale and the placement's length factor, and adds the placement's rotation to the text's angle.
 * plain_lines reads the value once from left to right, starting a new line at each paragraph
 * break.
 */
#include "dxf_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

namespace mirv::dxf {

namespace {

// A truncated value within what a font field holds.
LONG font_value(double v) {
    // A NaN compares unequal to itself, so it becomes 0 here; converting a NaN to an integer has
    // no defined result.
    if (!(v == v)) return 0;
    // Truncates toward zero, then clamps to ±32767: for example, 40000.7 gives 32767 and -12.9
    // gives -12.
    return static_cast<LONG>(std::clamp(std::trunc(v), -32767.0, 32767.0));
}

// Skips a formatting code whose argument runs to a semicolon.
std::size_t skip_argument(std::string_view s, std::size_t i) {
    std::size_t end = s.find(';', i);
    // With no semicolon, the argument runs to the end, so the rest of the value is dropped as
    // formatting.
    return end == std::string_view::npos ? s.size() : end + 1;
}

}  // namespace

void draw_text(Drawer& d, Point at, const TextLook& look, std::string_view text) {
    const Placement& place = d.placement();
    LOGFONTA font{};
    font.lfHeight = font_value(d.scale() * look.height * place.length_factor());
    double degrees = look.degrees + place.rotation_degrees();
    // lfEscapement counts tenths of a degree: a text angle of 30.25 plus a rotation of 15 gives
    // floor(452.5) = 452.
    font.lfEscapement = font_value(std::floor(degrees * 10));
    // Copies at most one byte fewer than the field holds, so the zeroed LOGFONTA keeps a
    // terminator after a long face name.
    std::size_t face = std::min(look.face.size(), sizeof font.lfFaceName - 1);
    std::memcpy(font.lfFaceName, look.face.data(), face);
    POINT p = d.map(at);
    HFONT h = CreateFontIndirectA(&font);
    HGDIOBJ previous = SelectObject(d.dc(), h);
    TextOutA(d.dc(), p.x, p.y, text.data(), static_cast<int>(text.size()));
    // The previous object is selected back before DeleteObject, so the font is no longer selected
    // into the DC when it is deleted.
    SelectObject(d.dc(), previous);
    DeleteObject(h);
}

std::vector<std::string> plain_lines(std::string_view s) {
    // Starts with one empty line, so text without \P gives one line and empty text gives one empty
    // string.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < s.size();) {
        char c = s[i];
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        // A backslash that is the last character is kept as ordinary text.
        if (c != '\\' || i + 1 == s.size()) {
            lines.back().push_back(c);
            ++i;
            continue;
        }
        char code = s[i + 1];
        // Steps past the backslash and its code letter; codes with an argument then skip past
        // their semicolon.
        i += 2;
        switch (code) {
            case 'P': lines.emplace_back(); break;
            case '~': lines.back().push_back(' '); break;
            case '\\':
            case '{':
            case '}': lines.back().push_back(code); break;
            case 'A':
            case 'C':
            case 'c':
            case 'F':
            case 'f':
            case 'H':
            case 'h':
            case 'Q':
            case 'q':
            case 'T':
            case 't':
            case 'W':
            case 'w':
            case 'p':
            // For example, "\H2.5x;Big" leaves only "Big".
            case 'S': i = skip_argument(s, i); break;
            default:  // \L, \l, \O, \o, \K, \k and unknown codes: no text
                break;
        }
    }
    return lines;
}

}  // namespace mirv::dxf
