// ipDib2Fax: a packed DIB as a raw fax page, nothing but the coded rows in
// the bit order of fax transmission. Deeper DIBs are made bilevel first.
// The page is written beside its target and takes its place only when
// complete.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "dib/packed_dib.h"
#include "fax_page.h"
#include "fax_rows.h"
#include "formats/tiff/tiff_compression.h"
#include "frame/guard.h"
#include "frame/handles.h"
#include "frame/progress_scope.h"
#include "mirv32.h"
#include "platform/msgbox.h"
#include "platform/output_file.h"
#include "progress/progress.h"
#include "tiff_half/tiff_half.h"

namespace {

namespace fax = mirv::fax;
namespace dib = mirv::dib;

// The selector's coding; Group 4 without one.
std::uint16_t page_compression(DWORD flags) {
    const std::uint16_t c = mirv::tiff::compression_of_selector(mirv::tiff::selector_of(flags));
    return c ? c : COMPRESSION_CCITTFAX4;
}

struct RowBuffers {
    std::vector<std::uint8_t> page_row;  // what the coder is given
    std::vector<std::uint8_t> scratch;   // a 24-bit row of a 16- or 32-bit DIB
};

// Every row, top first; 0, or code 6 when a row cannot be coded.
int code_rows(fax::PageCoder& coder, const dib::LockedDib& d, RowBuffers& b, bool& cancelled) {
    const auto height = static_cast<std::uint32_t>(d.header().biHeight);
    for (std::uint32_t n = 0; n < height; ++n) {
        if (mirv::progress::step(static_cast<int>(std::uint64_t{n} * 100 / height))) {
            cancelled = true;
            return 0;
        }
        fax::page_row(d, height - 1 - n, b.page_row.data(), b.scratch.data());
        if (!coder.write_row(b.page_row.data(), n)) return IPE_WRITE;
    }
    return 0;
}

bool make_buffers(const BITMAPINFOHEADER& h, RowBuffers& b) {
    try {
        b.page_row.resize(static_cast<std::size_t>(fax::page_row_bytes(h)));
        b.scratch.resize(static_cast<std::size_t>(dib::row_bytes(h.biWidth, 24)));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int write_fax(const char* fileName, DWORD flags, HGLOBAL block) {
    if (!block) return IPE_MEMORY;
    dib::LockedDib d(block);
    const BITMAPINFOHEADER& h = d.header();
    if (!d.valid() || !fax::page_depth(h.biBitCount) || h.biWidth <= 0 || h.biHeight <= 0)
        return IPE_CONVERT;
    if (!fileName) return IPE_OPEN;
    platform::OutputFile out(fileName);
    if (!out.is_open()) return IPE_OPEN;
    RowBuffers buffers;
    if (!make_buffers(h, buffers)) {
        platform::message_box(nullptr, "Zu wenig Speicher !", "Fehler", MB_OK | MB_ICONERROR);
        return 0;
    }
    fax::PageCoder coder(static_cast<std::uint32_t>(h.biWidth),
                         static_cast<std::uint32_t>(h.biHeight), page_compression(flags));
    if (!coder.ok()) return IPE_WRITE;
    bool cancelled = false;
    if (int e = code_rows(coder, d, buffers, cancelled)) return e;
    // A cancelled export leaves the old file as it was, and is no error.
    if (cancelled) return 0;
    std::vector<std::uint8_t> page;
    if (!coder.finish(page)) return IPE_WRITE;
    if (!out.file().write_all(page.data(), page.size())) return IPE_WRITE;
    return out.commit() ? 0 : IPE_WRITE;
}

}  // namespace

int mirv::tiff::dib_to_fax(const char* fileName, DWORD flags, IPCALLBACK callback, HGLOBAL dib) {
    int r = mirv::guarded(IPE_WRITE, [&] {
        mirv::ProgressScope scope(flags, callback);
        if (scope.error()) return scope.error();
        return write_fax(fileName, flags, dib);
    });
    return mirv::export_failure(r, flags);
}
