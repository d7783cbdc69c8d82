#pragma once
// Version resources: a block of nodes in the 16-bit VERSIONINFO layout with
// 8-bit strings, kept in the ELF section ".tolvane_version" of a program's
// or module's own file (tools/rcres writes it). Each node is wLength,
// wValueLength, wType (16 bits each, little-endian), the key as
// zero-terminated text, padding to 4 bytes, the value, padding to 4 bytes,
// then its children; the root is "VS_VERSION_INFO".
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/api.h"
#include "platform/types.h"

namespace platform {

inline constexpr const char* kVersionSection = ".tolvane_version";

// The size of the version resource of the file at `path`; 0 when the file
// has none, cannot be read, or is damaged.
PLATFORM_API DWORD GetFileVersionInfoSize(const char* path);

// Copies the version resource into `data` (at most `size` bytes). A block
// cut short by `size` is marked as that long, so that queries stay inside
// the buffer. FALSE when the file has no readable version resource.
PLATFORM_API BOOL GetFileVersionInfo(const char* path, DWORD size, void* data);

// Looks up a value in a block from GetFileVersionInfo, never reading past
// the root node's length: "\" gives the fixed file information,
// "\VarFileInfo\Translation" the table of (language, code page) pairs,
// "\StringFileInfo\<8 hex digits>\<key>" a zero-terminated string. Keys
// compare without case. On success *pointer points into the block and
// *length is the value's wValueLength.
PLATFORM_API BOOL VerQueryValue(const void* block, const char* sub_block, void** pointer,
                                UINT* length);

// The same lookup in a block of known size.
PLATFORM_API BOOL query_version_value(std::span<const std::uint8_t> block, const char* sub_block,
                                      std::size_t* offset, UINT* length);

}  // namespace platform
