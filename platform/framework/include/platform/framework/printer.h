#pragma once
// The printer object: a Qt printer, the page numbers of the setup data, the
// print dialog, the page setup dialog and the printing itself (the
// "Printing" progress dialog with Cancel, and the "'%s' not printed. %s."
// message when a job fails or is cancelled). The print dialog offers
// printing to a PDF file, so a machine without a printer can print too.
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/api.h"
#include "platform/framework/printout.h"

class QPageSetupDialog;
class QPrintDialog;
class QWidget;

class FRAMEWORK_API TPrinter {
public:
    // Why a job ended without printing.
    enum class Failure { None, OutOfMemory, OutOfDisk, Cancelled, Aborted, Error, PageTooSmall };

    TPrinter();
    virtual ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    QPrinter& GetDevice() { return *device_; }
    TPrintPages& GetPages() { return pages_; }
    // The printable page in device pixels and the device's resolution.
    TPrintDevice PrintDevice() const;

    // Prints `printout`: with `prompt`, after the print dialog (owned by
    // `parent`) was confirmed. Shows the progress dialog while pages go to
    // the printer and the failure message when the job fails. True when
    // every page was printed.
    bool Print(QWidget* parent, TPrintout& printout, bool prompt);
    // The page setup dialog for this printer.
    void Setup(QWidget* parent);
    // Why the last Print ended without printing (None after success or
    // when the user declined the print dialog).
    Failure GetLastFailure() const { return last_failure_; }

    // How the dialogs are run (tests): gets the built dialog and answers
    // whether it was confirmed. Empty: run it modally.
    using PrintDialogRunner = std::function<bool(QPrintDialog&)>;
    using SetupDialogRunner = std::function<bool(QPageSetupDialog&)>;
    void SetPrintDialogRunner(PrintDialogRunner runner) { print_runner_ = std::move(runner); }
    void SetSetupDialogRunner(SetupDialogRunner runner) { setup_runner_ = std::move(runner); }

private:
    bool RunPrintDialog(QWidget* parent, TPrintout& printout);
    Failure PrintPages(QWidget* parent, TPrintout& printout, const std::string& job_name);
    void ReportFailure(QWidget* parent, const std::string& job_name, Failure failure) const;

    std::unique_ptr<QPrinter> device_;
    TPrintPages pages_;
    Failure last_failure_ = Failure::None;
    PrintDialogRunner print_runner_;
    SetupDialogRunner setup_runner_;
};
