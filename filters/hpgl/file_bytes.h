#pragma once
// Reads a whole file of bounded size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace hpgl {

// Larger files are refused.
inline constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

std::optional<std::vector<std::uint8_t>> read_file_bytes(const char* path);

}  // namespace hpgl
