#include "mask.h"

#include <algorithm>

#include "ansi_upper.h"
#include "corax32_files.h"
#include "platform/path.h"

namespace arcsup {
namespace {

constexpr std::size_t name_width = 8;
constexpr std::size_t extension_width = 3;

// A '*' turns into '?' up to the part's width, and the part ends there; a
// '*' at or beyond the width (in a name longer than 8.3) becomes one '?',
// which leaves the part open for any longer rest.
std::string expand_star(std::string part, std::size_t width) {
    std::size_t star = part.find('*');
    if (star == std::string::npos) return part;
    part.resize(std::max(star + 1, width), '?');
    std::fill(part.begin() + static_cast<std::ptrdiff_t>(star), part.end(), '?');
    return part;
}

// Names longer than 8.3 (stored by other systems) are compared in full; a
// mask part that fills its width and ends in '?' stands for any longer rest.
bool part_matches(const std::string& mask, const std::string& name, std::size_t width) {
    const std::size_t length = std::max({mask.size(), name.size(), width});
    const bool open_end = mask.size() >= width && mask.back() == '?';
    for (std::size_t i = 0; i < length; ++i) {
        const char m = i < mask.size() ? mask[i] : (open_end ? '?' : ' ');
        const char n = i < name.size() ? name[i] : ' ';
        if (m != '?' && m != n) return false;
    }
    return true;
}

// A mask part of only '?' that fills its width matches every part.
bool matches_every_part(const std::string& mask, std::size_t width) {
    return mask.size() >= width && mask.find_first_not_of('?') == std::string::npos;
}

}  // namespace

MaskParts mask_parts(std::string_view text) {
    // Nothing is cut: an 8.3 name is never longer than its parts' widths,
    // and a longer name or mask is compared in full, so that a mask naming
    // one member never selects another that shares its first characters.
    std::string upper = ansi_upper(std::string(text));
    MaskParts parts;
    const std::size_t dot = upper.find('.');
    if (dot == std::string::npos) {
        parts.name = upper;
    } else if (dot == 0) {
        parts.name = "*";
        parts.extension = upper.substr(1);
    } else {
        parts.name = upper.substr(0, dot);
        parts.extension = upper.substr(dot + 1);
    }
    parts.name = expand_star(parts.name, name_width);
    parts.extension = expand_star(parts.extension, extension_width);
    return parts;
}

MemberMask::MemberMask(std::string_view mask)
    : parts_(mask_parts(mask)),
      selects_all_(matches_every_part(parts_.name, name_width) &&
                   matches_every_part(parts_.extension, extension_width)) {}

bool MemberMask::selects(std::string_view member_name) const {
    if (selects_all_) return true;
    const MaskParts member = mask_parts(member_name);
    return part_matches(parts_.name, member.name, name_width) &&
           part_matches(parts_.extension, member.extension, extension_width);
}

MemberMasks::MemberMasks(const char* files, bool file_part_only) {
    std::vector<std::string> specs;
    if (!files)
        specs.emplace_back(all_members_mask);
    else
        specs = cx_split_files(files);
    // A list without any entry still reads as the one mask it is.
    if (specs.empty()) specs.emplace_back(files);
    for (const std::string& spec : specs)
        masks_.emplace_back(file_part_only
                                ? std::string_view(spec).substr(platform::file_name_offset(spec))
                                : std::string_view(spec));
}

bool MemberMasks::selects(std::string_view member_name) const {
    for (const MemberMask& mask : masks_)
        if (mask.selects(member_name)) return true;
    return false;
}

}  // namespace arcsup
