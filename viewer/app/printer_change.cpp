/*
 * Splits the profile's device entry into device, driver and port names, and decides from them
 * whether the printer object must be rebuilt.
 */
#include "printer_change.h"

#include <string_view>

namespace tolvane {
namespace {

constexpr std::size_t kDeviceEntryLimit = 255;

// The text up to the next comma (or the end), and the rest after it.
std::string_view take_field(std::string_view& rest) {
    const std::size_t comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    // With no comma left the rest becomes empty, so later fields come out empty: "HP,drv" gives
    // device "HP", driver "drv", port "".
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    return field;
}

}  // namespace

PrinterNames split_device_entry(const std::string& entry) {
    // Only the first 255 characters are read; a shorter entry is taken whole.
    std::string_view rest = std::string_view(entry).substr(0, kDeviceEntryLimit);
    PrinterNames names;
    names.device = take_field(rest);
    names.driver = take_field(rest);
    // Anything after a third comma is dropped: "a,b,c,d" gives port "c".
    names.port = take_field(rest);
    return names;
}

bool printer_needs_replacing(const std::optional<std::string>& device_entry,
                             bool printer_setup_error, const PrinterNames& printer) {
    // A missing entry or an earlier setup error always means a rebuild, whatever the names.
    if (!device_entry || printer_setup_error) return true;
    return split_device_entry(*device_entry) != printer;
}

}  // namespace tolvane
