// Reading a module's version resource for the about box.
#include "project_version.h"

#include <cstdio>
#include <cstring>

#include "platform/types.h"
#include "platform/version_info.h"

ProjectRCVersion::ProjectRCVersion(const std::string& module_path) {
    // A size of 0 (no file, or no resource in it) leaves data_ empty, so has_version_data() is
    // false and every query fails.
    const DWORD size = platform::GetFileVersionInfoSize(module_path.c_str());
    if (size == 0) return;
    data_.resize(size);
    void* entry = nullptr;
    UINT length = 0;
    // Any failure clears the buffer so nothing half-read is kept; a length under 4 cannot hold one
    // 32-bit entry.
    if (!platform::GetFileVersionInfo(module_path.c_str(), size, data_.data()) ||
        !platform::VerQueryValue(data_.data(), "\\VarFileInfo\\Translation", &entry, &length) ||
        length < 4) {
        data_.clear();
        return;
    }
    // Language first, code page second, so that "%08x" prints 040904e4.
    std::uint32_t value;
    // memcpy avoids an unaligned read. On a little-endian host, language 0x0409 and code page
    // 0x04E4 read as 0x04E40409 and rotate to 0x040904E4.
    std::memcpy(&value, entry, sizeof value);
    value = (value << 16) | (value >> 16);
    // The swapped value is written back into data_, and an offset rather than the pointer is kept,
    // so it stays right when a copy of the object gets its own buffer.
    std::memcpy(entry, &value, sizeof value);
    translation_ = static_cast<std::size_t>(static_cast<std::uint8_t*>(entry) - data_.data());
}

std::optional<std::uint32_t> ProjectRCVersion::translation() const {
    if (data_.empty()) return std::nullopt;
    std::uint32_t value;
    std::memcpy(&value, data_.data() + translation_, sizeof value);
    return value;
}

bool ProjectRCVersion::query(const char* key, const char*& value) const {
    const std::optional<std::uint32_t> language = translation();
    if (!language) return false;
    char sub_block[96];
    // For example "\StringFileInfo\040904e4\ProductName"; the key is looked up only under the
    // first translation.
    std::snprintf(sub_block, sizeof sub_block, "\\StringFileInfo\\%08x\\%s",
                  static_cast<unsigned>(*language), key);
    void* pointer = nullptr;
    UINT length = 0;
    if (!platform::VerQueryValue(data_.data(), sub_block, &pointer, &length)) return false;
    // The pointer is into data_, valid while this object lives.
    value = static_cast<const char*>(pointer);
    return true;
}
