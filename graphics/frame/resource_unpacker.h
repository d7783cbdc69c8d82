#pragma once
// Unpacks the first member of an LHA archive kept as a packed resource of
// type "ARCHIV" into a block of global memory. Only what a level-0 header
// holds is read: method, sizes, name and the CRC-16 of the data. The
// methods -lh0-, -lh4- and -lh5- are served.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/memory.h"

namespace mirv {

// A zero-filled movable block of the member's unpacked size holding the
// member, owned by the caller; none when the resource is missing or holds
// no member, the header's checksum is wrong or its lengths do not fit, the
// method is another, memory runs out, the packed data are damaged or cut
// short, or the data's CRC-16 differs from the header's.
HGLOBAL unpack_resource(std::string_view name);

// The same for an archive's bytes.
HGLOBAL unpack_archive(std::span<const std::uint8_t> archive);

// How many times unpack_resource found its resource and began unpacking
// (for tests: the tables are unpacked only when needed).
std::size_t resource_unpack_count();

}  // namespace mirv
