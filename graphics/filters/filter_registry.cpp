// The walk over the installed import filters.
#include "filter_registry.h"

#include "platform/path.h"
#include "platform/registry.h"

namespace mirv::filters {
namespace {

constexpr const char* kFiltersKey = "Software\\Microsoft\\Shared Tools\\Graphics Filters\\Import";
constexpr DWORD kExtensionChars = 10;
constexpr DWORD kNameBytes = 200;
constexpr DWORD kPathBytes = 260;

// A string value that fits its buffer of `room` bytes.
bool read_value(HKEY key, const char* value_name, DWORD room, std::string& out) {
    std::string buffer(room, '\0');
    DWORD size = room;
    DWORD type = 0;
    if (RegQueryValueExA(key, value_name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                         &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    out.assign(buffer.c_str());
    return true;
}

bool read_filter(HKEY subkey, InstalledFilter& filter) {
    // The path is read only when the name fits, and the file is checked only after both reads
    // succeed.
    return read_value(subkey, "Name", kNameBytes, filter.name) &&
           read_value(subkey, "Path", kPathBytes, filter.path) &&
           platform::regular_file_exists(filter.path);
}

}  // namespace

void for_each_installed(const std::function<bool(const InstalledFilter&)>& visit) {
    HKEY filters = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFiltersKey, 0, KEY_READ, &filters) != ERROR_SUCCESS)
        return;
    // With the terminator the buffer holds at most 9 characters, so RegEnumKeyA fails on a longer
    // name and the loop stops there.
    char extension[kExtensionChars];
    bool go_on = true;
    for (DWORD index = 0;
         go_on && RegEnumKeyA(filters, index, extension, kExtensionChars) == ERROR_SUCCESS;
         ++index) {
        HKEY subkey = nullptr;
        // A subkey that cannot be opened ends the whole walk instead of being skipped.
        if (RegOpenKeyExA(filters, extension, 0, KEY_READ, &subkey) != ERROR_SUCCESS) break;
        InstalledFilter filter{extension, {}, {}};
        // A subkey that fails read_filter is passed over without calling visit, so only visit can
        // set go_on to false.
        if (read_filter(subkey, filter)) go_on = visit(filter);
        RegCloseKey(subkey);
    }
    RegCloseKey(filters);
}

}  // namespace mirv::filters
