/*
 * Sets up the printer object from the profile's device entry or the system default. It records the
 * names for later comparison, and a setup error when the device is unknown or invalid.
 */
#include "app/printer.h"

#include <QPrinterInfo>

namespace tolvane {

Printer::Printer(const std::optional<std::string>& device_entry) {
    if (device_entry) {
        names_ = split_device_entry(*device_entry);
        const QString wanted = QString::fromStdString(names_.device);
        if (QPrinterInfo::printerInfo(wanted).isNull()) {
            setup_error_ = true;
            return;
        }
        GetDevice().setPrinterName(wanted);
    } else {
        names_.device = QPrinterInfo::defaultPrinterName().toStdString();
    }
    setup_error_ = !GetDevice().isValid();
}

}  // namespace tolvane
