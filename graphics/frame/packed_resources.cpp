// The table of the library's packed resources. Each block is a source file
// generated at build time (see graphics/CMakeLists.txt).
#include "frame/packed_resources.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace mirv::resources {
// The CCITT decoder's state tables as an LHA archive (tools/faxtables.cpp).
extern const std::uint8_t kFaxTablesArchive[];
extern const std::size_t kFaxTablesArchiveSize;
}  // namespace mirv::resources

namespace mirv {
namespace {

struct PackedResource {
    std::string_view type;
    std::string_view name;
    const std::uint8_t* bytes;
    const std::size_t* size;
};

const PackedResource kPackedResources[] = {
    {"ARCHIV", "FAXTBL", resources::kFaxTablesArchive, &resources::kFaxTablesArchiveSize},
};

bool same_name(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

}  // namespace

std::span<const std::uint8_t> find_packed_resource(std::string_view type, std::string_view name) {
    for (const PackedResource& r : kPackedResources)
        if (same_name(r.type, type) && same_name(r.name, name)) return {r.bytes, *r.size};
    return {};
}

}  // namespace mirv
