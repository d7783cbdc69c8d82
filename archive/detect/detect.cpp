// Archive type detection: by extension first, then by content.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "corax32.h"
#include "detect/signatures.h"
#include "dispatch/operation_table.h"
#include "frame/guard.h"
#include "platform/file.h"

namespace corax {
namespace {

// Only the first 32768 bytes are searched for a signature, and a read that yields fewer than 50
// bytes identifies nothing.
constexpr std::size_t kScanSize = 32768;
constexpr std::size_t kMinimumSize = 50;
constexpr std::int64_t kZipEndOffset = 22;

// Compares the text after the last dot with each type's name, ignoring case: "backup.tar.zip"
// gives "zip", and a name without a dot gives no type.
int type_by_extension(std::string_view name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return CXT_NONE;
    std::string_view ext = name.substr(dot + 1);
    for (int type = CXT_LZH; type <= CXT_ZOO; ++type)
        if (same_name(ext, type_string(type))) return type;
    return CXT_NONE;
}

int type_by_content(const char* name) {
    // Only regular files are read, and opening one never waits on a named
    // pipe or device.
    platform::File file = platform::File::open_existing(name);
    const std::int64_t size = file.is_open() ? file.size() : -1;
    if (size < 0) return CXT_NONE;
    // Ten bytes are read, starting 22 bytes before the end; "PK" at their start means ZIP, and
    // this is checked before the scan from the front.
    if (size >= kZipEndOffset) {
        unsigned char tail[10];
        if (file.read_full_at(static_cast<std::uint64_t>(size - kZipEndOffset), tail,
                              sizeof tail) == sizeof tail &&
            tail[0] == 'P' && tail[1] == 'K')
            return CXT_ZIP;
    }
    std::vector<unsigned char> buffer(kScanSize);
    const long got = file.read_full_at(0, buffer.data(), buffer.size());
    if (got < static_cast<long>(kMinimumSize)) return CXT_NONE;
    const auto scanned = static_cast<std::size_t>(got);
    return scan_signatures({buffer.data(), scanned}, static_cast<std::uint64_t>(size));
}

}  // namespace
}  // namespace corax

// The extension wins over the content, so a ZIP archive named "x.arj" is reported as ARJ; a null
// name gives no type.
CORAX_API int CxIsArchiv(const char* fileName) {
    return corax::guarded(CXT_NONE, [&] {
        if (!fileName) return CXT_NONE;
        int type = corax::type_by_extension(fileName);
        return type != CXT_NONE ? type : corax::type_by_content(fileName);
    });
}
