/*
 * Picks an icon index for a name from its extension, compared without regard to case, and loads
 * the strip of icons those indexes point into.
 */
#include "icon_table.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "resources/brisk32/icons.xpm"

namespace brisk {
namespace {

// Each byte goes to toupper as unsigned char, so bytes above 127 are passed as valid values.
bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

bool one_of(std::string_view ext, std::initializer_list<std::string_view> list) {
    return std::any_of(list.begin(), list.end(),
                       [&](std::string_view e) { return same_text(ext, e); });
}

}  // namespace

std::optional<std::string_view> name_extension(std::string_view name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string_view ext = name.substr(dot + 1);
    // A dot inside a folder name gives no extension: for "a.b/c" the text after the dot holds '/',
    // so the result is nullopt.
    if (ext.find_first_of("\\/") != std::string_view::npos) return std::nullopt;
    return ext;
}

std::optional<int> icon_index(std::string_view name) {
    std::optional<std::string_view> ext = name_extension(name);
    if (!ext) return std::nullopt;
    if (one_of(*ext, {"LZH", "ZIP", "ARJ", "RAR", "TAR", "ARC", "ZOO"})) return kIconArchive;
    if (one_of(*ext, {"BMP", "PCX"})) return kIconPicture;
    if (one_of(*ext, {"TXT", "C", "H", "PAS"})) return kIconText;
    // Any other extension, even the empty one after a trailing dot, gets the generic icon.
    return kIconOther;
}

QPixmap load_icon_strip() { return QPixmap(brisk32_icons_xpm); }

}  // namespace brisk
