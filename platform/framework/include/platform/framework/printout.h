#pragma once
// What a print job or a preview prints: a printout answers how many pages
// it has and paints one page at a time into a painter whose device is the
// printer page (or a preview page standing for it). The page numbers of a
// job travel in TPrintPages, kept by the printer object.
#include <QSize>
#include <string>

#include "platform/framework/api.h"

class QPainter;
class QRect;

// The page numbers of the printer's setup data. -1 means not set; readers
// take it as 1 (see Or1).
struct FRAMEWORK_API TPrintPages {
    int first = -1;  // first page to print
    int last = -1;   // last page to print
    int min = -1;    // lowest page there is
    int max = -1;    // highest page there is

    static int Or1(int page) { return page == -1 ? 1 : page; }
};

// The device a printout paints on: the printable page in device pixels and
// the device's resolution in pixels per inch.
struct FRAMEWORK_API TPrintDevice {
    QSize page;
    int dpi_x = 0;
    int dpi_y = 0;
};

class FRAMEWORK_API TPrintout {
public:
    explicit TPrintout(std::string title) : title_(std::move(title)) {}
    virtual ~TPrintout() = default;
    TPrintout(const TPrintout&) = delete;
    TPrintout& operator=(const TPrintout&) = delete;

    const std::string& GetTitle() const { return title_; }
    // The name the printing system lists the job under and the messages
    // use. Default: the title.
    virtual std::string GetJobName() const { return title_; }

    // The device and the page numbers the next calls work with. `pages`
    // must outlive the calls.
    virtual void SetPrintParams(const TPrintDevice& device, TPrintPages& pages) {
        device_ = device;
        pages_ = &pages;
    }

    // The page range the print dialog offers: all 0 offers none, so that
    // every page the printout has is printed.
    virtual void GetDialogInfo(int& min_page, int& max_page, int& sel_from, int& sel_to) {
        min_page = max_page = sel_from = sel_to = 0;
    }

    // Before the first page: the provisional page range is set here.
    virtual void BeginPrinting() {}
    // Whether a page holds anything at all (one row, one line); false ends
    // the job before anything reaches the printer, and the user is told.
    virtual bool PageHoldsContent() const { return true; }
    // Whether page `page` exists.
    virtual bool HasPage(int page) const = 0;
    // Paints page `page` into `dc`; `band` is the part of the page to paint,
    // in device pixels.
    virtual void PrintPage(QPainter& dc, int page, const QRect& band) = 0;
    // After the last page.
    virtual void EndPrinting() {}

protected:
    const TPrintDevice& Device() const { return device_; }
    TPrintPages* Pages() const { return pages_; }

private:
    std::string title_;
    TPrintDevice device_;
    TPrintPages* pages_ = nullptr;
};
