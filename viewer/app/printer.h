#pragma once
// The application's printer object: the default printer of the system, or
// the one the profile's [windows] "device" entry names. The shell creates it
// when a print command's state is asked for and replaces it when the
// default printer changes; Print, Print Setup and Print Preview use it.
#include <optional>
#include <string>

#include "app/printer_change.h"
#include "platform/framework/printer.h"

namespace tolvane {

class Printer : public TPrinter {
public:
    // For the profile's "device" entry when there is one, else for the
    // system's default printer.
    explicit Printer(const std::optional<std::string>& device_entry);

    // True when no printer could be set up for the entry: the named device
    // is not installed, or Qt has no valid printer at all.
    bool SetupError() const { return setup_error_; }
    const PrinterNames& Names() const { return names_; }

private:
    PrinterNames names_;
    bool setup_error_ = false;
};

}  // namespace tolvane
