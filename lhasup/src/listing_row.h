#pragma once
// The listing row of an LZH member, in the form LHA prints its members:
// the stored path, the unpacked and packed sizes, the packed size as a
// percentage of the unpacked one with one decimal ("45.2%", "100.0%" for
// an empty member), the date as yy-mm-dd and the time as hh:mm:ss.
#include <string>

#include "lha/header.h"
#include "listing/listing_writer.h"

namespace lhasup {

// The ratio field: packed * 100 / original, rounded to one decimal.
std::string ratio_text(std::uint64_t packed, std::uint64_t original);

// Appends the member's row; false when it did not fit.
bool add_listing_row(corax::ListingWriter& listing, const lha::MemberHeader& header);

}  // namespace lhasup
