#pragma once
// The library's packed resources: data blocks made at build time and
// compiled into the library (this platform has no resource section), found
// by type and name as resources are, without regard to case.
#include <cstdint>
#include <span>
#include <string_view>

namespace mirv {

// The bytes of the resource, empty when the library carries none of that
// type and name.
std::span<const std::uint8_t> find_packed_resource(std::string_view type, std::string_view name);

}  // namespace mirv
