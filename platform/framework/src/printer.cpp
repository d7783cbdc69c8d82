/*
 * Runs print jobs through one QPrinter kept in device_, which the print dialog, the page setup
 * dialog and PrintPages all share, so settings chosen in a dialog carry into the following job.
 * Print may first run the print dialog; PrintPages then gives the printout the printable page
 * size, shows a progress dialog and draws page after page through a QPainter until the printout
 * has no further page, the user cancels or the printer fails. The outcome is kept in last_failure_
 * and, on failure, turned into a framework string shown in a message box. When print_runner_ or
 * setup_runner_ is set, it runs the dialog in place of exec.
 */
#include "platform/framework/printer.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>

#include "framework_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/format_text.h"
#include "platform/framework/framework_ids.h"
#include "platform/msgbox.h"
#include "platform/ui/window_handle.h"
#include "printing_dialog.h"

namespace {

// Error, None and any value not listed here get the general error text.
unsigned ReasonId(TPrinter::Failure failure) {
    switch (failure) {
        case TPrinter::Failure::OutOfMemory: return IDS_PRNOUTOFMEMORY;
        case TPrinter::Failure::OutOfDisk: return IDS_PRNOUTOFDISK;
        case TPrinter::Failure::Cancelled: return IDS_PRNCANCEL;
        case TPrinter::Failure::Aborted: return IDS_PRNMGRABORT;
        case TPrinter::Failure::PageTooSmall: return IDS_PRNPAGETOOSMALL;
        default: return IDS_PRNGENERROR;
    }
}

// What the printer reports after a job that did not end as planned.
TPrinter::Failure StateFailure(const QPrinter& printer) {
    // Only the Aborted and Error states count as failures; every other state reads as success.
    switch (printer.printerState()) {
        case QPrinter::Aborted: return TPrinter::Failure::Aborted;
        case QPrinter::Error: return TPrinter::Failure::Error;
        default: return TPrinter::Failure::None;
    }
}

}  // namespace

// In ScreenResolution mode the printer's resolution is the screen's, so page sizes come out in
// screen-sized pixels.
TPrinter::TPrinter() : device_(std::make_unique<QPrinter>(QPrinter::ScreenResolution)) {}

TPrinter::~TPrinter() = default;

TPrintDevice TPrinter::PrintDevice() const {
    const int resolution = device_->resolution();
    TPrintDevice device;
    // The printable area, margins left out, in pixels at the printer's own resolution.
    device.page = device_->pageLayout().paintRectPixels(resolution).size();
    device.dpi_x = device_->logicalDpiX();
    device.dpi_y = device_->logicalDpiY();
    return device;
}

bool TPrinter::Print(QWidget* parent, TPrintout& printout, bool prompt) {
    // Reset first, so a dialog declined below leaves no failure from an earlier job; that path
    // returns false and shows no box.
    last_failure_ = Failure::None;
    if (prompt && !RunPrintDialog(parent, printout)) return false;
    std::string job_name = printout.GetJobName();
    last_failure_ = PrintPages(parent, printout, job_name);
    if (last_failure_ != Failure::None) ReportFailure(parent, job_name, last_failure_);
    return last_failure_ == Failure::None;
}

bool TPrinter::RunPrintDialog(QWidget* parent, TPrintout& printout) {
    int min_page = 0, max_page = 0, sel_from = 0, sel_to = 0;
    printout.GetDialogInfo(min_page, max_page, sel_from, sel_to);
    QPrintDialog dialog(device_.get(), parent);
    // Each option is offered only when the printout supplies it: a nonzero selection bound, or a
    // nonzero max_page for a page range.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, sel_from != 0 || sel_to != 0);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, max_page != 0);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (max_page != 0) dialog.setMinMax(min_page, max_page);
    // A set print_runner_ decides in place of exec, and its result is taken as the user's answer.
    const bool confirmed =
        print_runner_ ? print_runner_(dialog) : dialog.exec() == QDialog::Accepted;
    // Without a range to choose from, every page is printed.
    if (max_page == 0) device_->setPrintRange(QPrinter::AllPages);
    return confirmed;
}

// The dialog edits device_ directly, so the next PrintDevice call sees the new layout; its result
// is not looked at.
void TPrinter::Setup(QWidget* parent) {
    QPageSetupDialog dialog(device_.get(), parent);
    if (setup_runner_)
        setup_runner_(dialog);
    else
        dialog.exec();
}

// The pages go to the printer one by one while the progress dialog shows
// which; a printout whose page holds nothing never starts a job, so that no
// empty sheet comes out.
TPrinter::Failure TPrinter::PrintPages(QWidget* parent, TPrintout& printout,
                                       const std::string& job_name) {
    const TPrintDevice device = PrintDevice();
    if (device.page.isEmpty()) return Failure::Error;
    // pages_.max is also what the progress dialog later shows as the page count.
    printout.SetPrintParams(device, pages_);
    printout.BeginPrinting();
    // From BeginPrinting on, every return passes through EndPrinting.
    if (!printout.PageHoldsContent()) {
        printout.EndPrinting();
        return Failure::PageTooSmall;
    }
    const TApplication* app = TApplication::Current();
    framework_detail::PrintingDialog progress(parent, app, job_name,
                                              device_->printerName().toStdString(),
                                              device_->outputFileName().toStdString());
    // While pages go out, only the dialog's Cancel takes input.
    progress.setWindowModality(Qt::ApplicationModal);
    progress.show();
    // Set before begin, which is what starts the job.
    device_->setDocName(QString::fromStdString(job_name));
    QPainter dc;
    if (!dc.begin(device_.get())) {
        printout.EndPrinting();
        return Failure::Error;
    }
    // Every page gets the same rectangle: the whole printable area from the origin.
    const QRect band(QPoint(0, 0), device.page);
    Failure failure = Failure::None;
    for (int page = 1; printout.HasPage(page); ++page) {
        progress.SetPage(page, pages_.max);
        // Lets a click on Cancel reach the dialog between pages.
        QApplication::processEvents();
        if (progress.Cancelled()) {
            failure = Failure::Cancelled;
            break;
        }
        // begin already opened page 1, so newPage runs only from page 2 on; calling it for page 1
        // would start the job with a blank sheet.
        if (page > 1 && !device_->newPage()) {
            failure = Failure::Error;
            break;
        }
        printout.PrintPage(dc, page, band);
    }
    // A cancelled or failed job is aborted rather than finished.
    if (failure != Failure::None) device_->abort();
    dc.end();
    printout.EndPrinting();
    // A loop that ended normally can still have been aborted or have failed at the printer.
    if (failure == Failure::None) failure = StateFailure(*device_);
    return failure;
}

// The text template gets the job name and the reason; for Cancelled the reason is the
// IDS_PRNCANCEL string.
void TPrinter::ReportFailure(QWidget* parent, const std::string& job_name, Failure failure) const {
    const TApplication* app = TApplication::Current();
    const std::string reason = framework_detail::FrameworkString(app, ReasonId(failure));
    const std::string text = FormatText(
        framework_detail::FrameworkString(app, IDS_PRNERRORTEMPLATE), {job_name, reason});
    const std::string caption = framework_detail::FrameworkString(app, IDS_PRNERRORCAPTION);
    platform::message_box(platform::ui::to_hwnd(parent), text.c_str(), caption.c_str(),
                          MB_OK | MB_ICONEXCLAMATION);
}
