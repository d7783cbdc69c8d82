#pragma once
// The version resource of a module's file, read once: product name, product
// version, legal notice and special build, looked up under the module's
// first translation.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ProjectRCVersion {
public:
    // Reads the version resource of the file at `module_path` (for the
    // program itself: /proc/self/exe). A file without one, or whose
    // resource lacks the translation table, gives no version data.
    explicit ProjectRCVersion(const std::string& module_path);

    bool has_version_data() const { return !data_.empty(); }

    // The first translation with its halves exchanged, language first
    // (0x040904E4 for 0409 and 04E4); nullopt without version data.
    std::optional<std::uint32_t> translation() const;

    // Each query: true with a pointer to the value (valid while this object
    // lives), false when absent.
    bool GetProductName(const char*& name) const { return query("ProductName", name); }
    bool GetProductVersion(const char*& version) const { return query("ProductVersion", version); }
    bool GetCopyright(const char*& copyright) const { return query("LegalCopyright", copyright); }
    bool GetSpecialBuild(const char*& build) const { return query("SpecialBuild", build); }

private:
    bool query(const char* key, const char*& value) const;

    std::vector<std::uint8_t> data_;  // owned copy of the whole resource
    std::size_t translation_ = 0;     // offset of the rewritten first entry
};
