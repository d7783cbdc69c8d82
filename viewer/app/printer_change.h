#pragma once
// When the profile's [windows] section changes, the application's printer
// object is replaced if it no longer stands for the default printer named
// by the "device" entry ("device name,driver name,port").
#include <optional>
#include <string>

namespace tolvane {

struct PrinterNames {
    std::string device;
    std::string driver;
    std::string port;
    bool operator==(const PrinterNames&) const = default;
};

// Splits a "device" entry at its commas; missing parts are empty. At most
// 255 characters of the entry are read.
PrinterNames split_device_entry(const std::string& entry);

// Whether the printer object must be made anew: the entry is missing, the
// printer reports a setup error, or any of the three names differs.
bool printer_needs_replacing(const std::optional<std::string>& device_entry,
                             bool printer_setup_error, const PrinterNames& printer);

}  // namespace tolvane
