#pragma once
// Selection of members by an 8.3 mask with '?' and '*'.
//
// A name or mask is upper-cased and split at its first dot into a name part
// and an extension part: no dot gives an empty extension, a leading dot the
// name part "*". A '*' in the name part becomes '?' up to the 8th character
// and ends the part; in the extension part up to the 3rd. Two parts match
// when, padded with blanks to the same length (at least 8 and 3), each
// position holds the same character or '?' in the mask; a mask part that
// fills its width and ends in '?' also matches longer parts. Parts are never
// cut to 8.3, so a mask without wildcards selects exactly the member of its
// name (without regard to case), also where names are longer than 8.3.
#include <string>
#include <string_view>
#include <vector>

namespace arcsup {

struct MaskParts {
    std::string name;
    std::string extension;
};

MaskParts mask_parts(std::string_view text);

// The mask that selects every member.
inline constexpr std::string_view all_members_mask = "????????.???";

class MemberMask {
public:
    explicit MemberMask(std::string_view mask);
    bool selects(std::string_view member_name) const;
    const MaskParts& parts() const { return parts_; }

private:
    MaskParts parts_;
    bool selects_all_;  // "*.*" and its kin: no member needs to be looked at
};

// The masks of a request's member list: blank-separated, each in double
// quotes where it holds blanks; a null list selects every member. A member
// is selected when any of the masks selects it.
class MemberMasks {
public:
    // `file_part_only`: a mask's directory part (up to its last separator)
    // is dropped, as delete requests name members by their file part.
    explicit MemberMasks(const char* files, bool file_part_only = false);
    bool selects(std::string_view member_name) const;

private:
    std::vector<MemberMask> masks_;
};

}  // namespace arcsup
