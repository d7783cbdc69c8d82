/*
 * Upper-cases single bytes: a to z and 0xE0 to 0xFE (except 0xF7) drop by 0x20, four listed bytes
 * map to their pairs, and every other byte is returned unchanged.
 */
#include "ansi_upper.h"

namespace arcsup {

char ansi_upper(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
    switch (u) {
        case 0x9A: return static_cast<char>(0x8A);  // s caron
        case 0x9C: return static_cast<char>(0x8C);  // oe
        case 0x9E: return static_cast<char>(0x8E);  // z caron
        case 0xFF: return static_cast<char>(0x9F);  // y diaeresis
        default: return c;
    }
}

std::string ansi_upper(std::string text) {
    // The string overload maps each byte the same way.
    for (char& c : text) c = ansi_upper(c);
    return text;
}

}  // namespace arcsup
