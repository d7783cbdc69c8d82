/*
 * Codes bilevel rows into a one-strip TIFF held in a memory stream, then reads that strip back out
 * as the page. The constructor opens the stream for writing and sets the page tags, dropping the
 * handle if any tag is refused. write_row hands each row to TIFFWriteScanline. finish writes the
 * directory, releases the handle and reopens the same memory for reading to locate the strip.
 * After finish, tif_ is null, so no row may follow it.
 */
#include "fax_page.h"

namespace mirv::fax {

namespace {

// The name libtiff is given for both the writing handle and the reading handle.
constexpr const char* kName = "fax page";

bool set_codec(TIFF* t, std::uint16_t compression) {
    if (!TIFFSetField(t, TIFFTAG_COMPRESSION, compression)) return false;
    // Only Group 3 needs the extra options; any other coding is fully set by the compression tag.
    if (compression != COMPRESSION_CCITTFAX3) return true;
    // Fill bits before each EOL; class F mode off, so that EOLs and the
    // return-to-control sequence are written.
    return TIFFSetField(t, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_FILLBITS) &&
           TIFFSetField(t, TIFFTAG_FAXMODE, FAXMODE_CLASSIC);
}

bool set_page(TIFF* t, std::uint32_t width, std::uint32_t height, std::uint16_t compression) {
    // Rows per strip equal to the height puts the whole page in one strip, which strip_of
    // requires. Min-is-white makes a set bit black, as in the rows from fax_rows.
    return TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width) &&
           TIFFSetField(t, TIFFTAG_IMAGELENGTH, height) &&
           TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1) &&
           TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1) &&
           TIFFSetField(t, TIFFTAG_FILLORDER, FILLORDER_LSB2MSB) &&
           TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
           TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE) &&
           TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, height) && set_codec(t, compression);
}

// The bytes of the first strip of a TIFF file in memory.
bool strip_of(tiff::MemoryStream& memory, std::vector<std::uint8_t>& page) {
    // Writing leaves the position at the end, so it is rewound for the reader to find the header.
    memory.position = 0;
    std::unique_ptr<TIFF, tiff::Closer> t(tiff::open_memory(memory, kName, "r"));
    // An unreadable file, or a page spread over more than one strip, gives no page.
    if (!t || TIFFNumberOfStrips(t.get()) != 1) return false;
    const std::uint64_t offset = TIFFGetStrileOffset(t.get(), 0);
    const std::uint64_t count = TIFFGetStrileByteCount(t.get(), 0);
    // Checked without adding, so offset + count cannot overflow: with 1000 bytes, offset 900 and
    // count 200 fail because 200 > 100.
    if (offset > memory.bytes.size() || count > memory.bytes.size() - offset) return false;
    page.assign(memory.bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                memory.bytes.begin() + static_cast<std::ptrdiff_t>(offset + count));
    return true;
}

}  // namespace

PageCoder::PageCoder(std::uint32_t width, std::uint32_t height, std::uint16_t compression)
    : tif_(tiff::open_memory(memory_, kName, "w")) {
    // A refused tag leaves tif_ null, which ok() reports as false.
    if (tif_ && !set_page(tif_.get(), width, height, compression)) tif_.reset();
}

bool PageCoder::write_row(std::uint8_t* row, std::uint32_t n) {
    // A negative result from TIFFWriteScanline is the failure; sample 0 because the planes are
    // contiguous.
    return TIFFWriteScanline(tif_.get(), row, n, 0) >= 0;
}

bool PageCoder::finish(std::vector<std::uint8_t>& page) {
    // Writing the directory finishes the codec and flushes the strip.
    const bool written = TIFFWriteDirectory(tif_.get()) == 1;
    // Releases the writing handle through tiff::Closer before the same memory is opened for
    // reading.
    tif_.reset();
    return written && strip_of(memory_, page);
}

}  // namespace mirv::fax
