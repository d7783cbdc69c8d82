#pragma once
// Reads one named section out of an ELF file (64-bit, little-endian), by
// path, without loading the file. Every offset and size from the file is
// checked against the file's size before it is used.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

namespace platform {

// The contents of the first section named `name`; nullopt when the file
// cannot be read, is no 64-bit little-endian ELF file, is damaged, has no
// such section, or the section holds more than `max_size` bytes or no
// bytes in the file.
PLATFORM_API std::optional<std::vector<std::uint8_t>> read_elf_section(const std::string& path,
                                                                       std::string_view name,
                                                                       std::size_t max_size);

}  // namespace platform
