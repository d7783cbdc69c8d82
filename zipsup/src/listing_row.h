#pragma once
// One row of the archive listing for a ZIP member, in the form the DOS ZIP
// packers printed: name (the whole stored name), size and compressed size
// in decimal, percent saved with "%" ("58%", "0%" for an empty member),
// date "MM-DD-YY" and time "HH:MM". Six fields, nothing after them.
#include <cstdint>
#include <string>

#include "listing/listing_writer.h"
#include "member_info.h"

namespace zipsup {

// Percent saved, rounded to the nearest (ties to even); 0 for an empty
// member, negative for one that grew.
long long ratio_percent(std::uint64_t compressed, std::uint64_t size);

// Appends the member's row; false when the listing buffer is full. A TAB
// or LF in the name, which the listing cannot carry, is written as '?'.
bool add_listing_row(corax::ListingWriter& listing, const MemberInfo& member);

}  // namespace zipsup
