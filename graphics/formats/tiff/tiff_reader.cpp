// ipTif2Dib: TIFF files into packed DIBs. Bilevel, gray, palette and 8-bit
// RGB pictures, stripped or tiled, with contiguous or separate planes, are
// copied sample by sample; what those copies cannot convert (CMYK, YCbCr,
// CIE Lab, 16-bit samples, alpha, JPEG-compressed files) is read through
// libtiff's RGBA reading into 24 bits. Bilevel pictures of the CCITT
// compressions are decoded from their raw strips or tiles by the library's
// own fax decoder.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dib/packed_dib.h"
#include "frame/fax_table_state.h"
#include "frame/guard.h"
#include "frame/handles.h"
#include "frame/progress_scope.h"
#include "mirv32.h"
#include "platform/file.h"
#include "progress/progress.h"
#include "tiff_client.h"
#include "tiff_fax_blocks.h"
#include "tiff_half/tiff_half.h"
#include "tiff_layout.h"
#include "tiff_rows.h"

namespace {

namespace tiff = mirv::tiff;
namespace dib = mirv::dib;

using TiffHandle = std::unique_ptr<TIFF, tiff::Closer>;

// Frees with _TIFFfree, which matches the _TIFFmalloc calls that fill these buffers.
struct FreeBuffer {
    void operator()(void* p) const { _TIFFfree(p); }
};
using Buffer = std::unique_ptr<std::uint8_t, FreeBuffer>;

// A locked DIB being filled; freed unless handed over.
class DibBlock {
public:
    // base_ stays null when the allocation or the lock fails, and read_tiff checks exactly that
    // through base().
    explicit DibBlock(const BITMAPINFOHEADER& h) : block_(dib::allocate(h)) {
        if (block_) base_ = static_cast<std::uint8_t*>(GlobalLock(block_));
    }
    // After release() both members are null, so a block that was handed over is neither unlocked
    // nor freed here.
    ~DibBlock() {
        if (base_) GlobalUnlock(block_);
        if (block_) GlobalFree(block_);
    }
    DibBlock(const DibBlock&) = delete;
    DibBlock& operator=(const DibBlock&) = delete;

    std::uint8_t* base() const { return base_; }
    // Unlocks and gives the handle to the caller; from then on this object owns nothing.
    HGLOBAL release() {
        GlobalUnlock(block_);
        base_ = nullptr;
        return std::exchange(block_, nullptr);
    }

private:
    HGLOBAL block_;
    std::uint8_t* base_ = nullptr;
};

struct Target {
    const tiff::Tags& tags;
    const tiff::Layout& layout;
    std::uint8_t* pixels;  // the DIB's rows, bottom-up

    // DIB rows run bottom-up, so with height 100 the top row (y 0) is at 99 strides and y 99 is at
    // the start; y must be below the height.
    std::uint8_t* row_from_top(std::uint64_t y) const {
        return pixels + (tags.height - 1 - y) * layout.stride;
    }
};

// Progress runs over all planes in turn: with 3 planes of 100 rows, plane 1 at row 50 gives (100 +
// 50) * 100 / 300 = 50.
int percent_of(const Target& t, unsigned plane, std::uint32_t y) {
    const std::uint64_t all = std::uint64_t{t.layout.planes} * t.tags.height;
    return static_cast<int>((std::uint64_t{plane} * t.tags.height + y) * 100 / all);
}

// The rows of one block (a tile, or a scanline) into the DIB.
void place_block(const Target& t, tiff::RowCopy copy, const std::uint8_t* block,
                 std::uint64_t block_row_bytes, unsigned plane, std::uint32_t x, std::uint32_t y,
                 std::uint32_t rows, std::uint32_t columns) {
    // Block row r starts r * block_row_bytes into the block; callers that place a single row pass
    // 0 for that stride.
    for (std::uint32_t r = 0; r < rows; ++r)
        tiff::copy_row(copy, t.tags, {block + r * block_row_bytes, plane, x, columns},
                       t.row_from_top(std::uint64_t{y} + r));
}

// Frees the fax decoder's tables once the file that used them is closed.
struct FaxTablesUse {
    // read_tiff declares this before the TIFF handle, so it is destroyed after the file is closed.
    // Setting `used` before the first decode means the tables are released even when decoding
    // stops early.
    bool used = false;
    FaxTablesUse() = default;
    FaxTablesUse(const FaxTablesUse&) = delete;
    FaxTablesUse& operator=(const FaxTablesUse&) = delete;
    ~FaxTablesUse() {
        if (used) mirv::release_fax_tables();
    }
};

int read_fax_strips(TIFF* tif, const Target& t, const ccitt::CodingOptions& options,
                    FaxTablesUse& use) {
    const tiff::Tags& g = t.tags;
    std::uint32_t per_strip = 0;
    // A missing or zero rows-per-strip makes the whole picture one strip, and larger values are
    // cut to the height.
    if (TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &per_strip) != 1 || per_strip == 0)
        per_strip = g.height;
    per_strip = std::min(per_strip, g.height);
    const std::uint64_t row_bytes = tiff::fax_row_bytes(g.width);
    std::vector<std::uint8_t> raw, rows(static_cast<std::size_t>(per_strip * row_bytes));
    const tiff::RowCopy copy = tiff::row_copy_of(g);
    std::uint32_t strip = 0;
    // Example: height 100 and 30 rows per strip give strips 0 to 3 with 30, 30, 30 and 10 rows;
    // `raw` is reused from strip to strip.
    for (std::uint32_t y = 0; y < g.height; y += per_strip, ++strip) {
        const std::uint32_t count = std::min(per_strip, g.height - y);
        use.used = true;
        if (int e =
                tiff::decode_fax_block(tif, options, strip, g.width, count, raw,
                                       {rows.data(), static_cast<std::size_t>(count * row_bytes)}))
            return e;
        for (std::uint32_t r = 0; r < count; ++r) {
            if (mirv::progress::step(percent_of(t, 0, y + r))) return IPE_CANCELLED;
            place_block(t, copy, rows.data() + r * row_bytes, 0, 0, 0, y + r, 1, g.width);
        }
    }
    return 0;
}

int read_fax_tiles(TIFF* tif, const Target& t, const ccitt::CodingOptions& options,
                   FaxTablesUse& use) {
    const tiff::Tags& g = t.tags;
    const std::uint64_t row_bytes = tiff::fax_row_bytes(g.tile_width);
    // The tile buffer's size is checked against the largest allocation before it is made.
    if (row_bytes * g.tile_length > static_cast<std::uint64_t>(tiff::kLargestAllocation))
        return IPE_MEMORY;
    std::vector<std::uint8_t> raw, rows(static_cast<std::size_t>(row_bytes * g.tile_length));
    const tiff::RowCopy copy = tiff::row_copy_of(g);
    // Each step is the tile size or what is left, so the last band ends exactly at the picture's
    // edge: width 100 with 64-pixel tiles gives x 0 (64 columns) and x 64 (36 columns). A whole
    // tile is decoded, but only the part inside the picture is placed.
    for (std::uint32_t y = 0; y < g.height; y += std::min(g.tile_length, g.height - y))
        for (std::uint32_t x = 0; x < g.width; x += std::min(g.tile_width, g.width - x)) {
            if (mirv::progress::step(percent_of(t, 0, y))) return IPE_CANCELLED;
            use.used = true;
            if (int e = tiff::decode_fax_block(tif, options, TIFFComputeTile(tif, x, y, 0, 0),
                                               g.tile_width, g.tile_length, raw, rows))
                return e;
            place_block(t, copy, rows.data(), row_bytes, 0, x, y,
                        std::min(g.tile_length, g.height - y), std::min(g.tile_width, g.width - x));
        }
    return 0;
}

int read_tiles(TIFF* tif, const Target& t) {
    const tiff::Tags& g = t.tags;
    const tmsize_t tile_size = TIFFTileSize(tif);
    const tmsize_t tile_row = TIFFTileRowSize(tif);
    if (tile_size > tiff::kLargestAllocation) return IPE_MEMORY;
    // place_block reads tile_row bytes for each tile row, so libtiff's sizes must leave room for
    // tile_length such rows in one tile.
    if (tile_size <= 0 || tile_row <= 0 ||
        static_cast<std::uint64_t>(tile_row) * g.tile_length >
            static_cast<std::uint64_t>(tile_size))
        return IPE_NOTIFF;
    Buffer buffer(static_cast<std::uint8_t*>(_TIFFmalloc(tile_size)));
    if (!buffer) return IPE_MEMORY;
    const tiff::RowCopy copy = tiff::row_copy_of(g);
    // Planes form the outer loop: for separate planes every tile of plane 0 is read, then every
    // tile of plane 1, each with its sample index.
    for (unsigned p = 0; p < t.layout.planes; ++p)
        for (std::uint32_t y = 0; y < g.height; y += std::min(g.tile_length, g.height - y))
            for (std::uint32_t x = 0; x < g.width; x += std::min(g.tile_width, g.width - x)) {
                if (mirv::progress::step(percent_of(t, p, y))) return IPE_CANCELLED;
                if (TIFFReadTile(tif, buffer.get(), x, y, 0, static_cast<tsample_t>(p)) < 0)
                    return IPE_EOF;
                place_block(t, copy, buffer.get(), static_cast<std::uint64_t>(tile_row), p, x, y,
                            std::min(g.tile_length, g.height - y),
                            std::min(g.tile_width, g.width - x));
            }
    return 0;
}

int read_scanlines(TIFF* tif, const Target& t) {
    const tiff::Tags& g = t.tags;
    // Four times the row's samples, and never less than libtiff writes.
    const std::uint64_t row_bytes =
        (std::uint64_t{g.bits_per_sample} * g.samples * g.width + 7) / 8;
    const tmsize_t scanline = TIFFScanlineSize(tif);
    if (scanline <= 0) return IPE_NOTIFF;
    const std::uint64_t size =
        std::max<std::uint64_t>(4 * row_bytes, static_cast<std::uint64_t>(scanline));
    Buffer buffer(static_cast<std::uint8_t*>(_TIFFmalloc(static_cast<tmsize_t>(size))));
    if (!buffer) return IPE_MEMORY;
    const tiff::RowCopy copy = tiff::row_copy_of(g);
    for (unsigned p = 0; p < t.layout.planes; ++p)
        for (std::uint32_t y = 0; y < g.height; ++y) {
            if (mirv::progress::step(percent_of(t, p, y))) return IPE_CANCELLED;
            if (TIFFReadScanline(tif, buffer.get(), y, static_cast<tsample_t>(p)) < 0)
                return IPE_EOF;
            // Each scanline covers the full width, so it starts at pixel 0 and needs no row
            // stride.
            place_block(t, copy, buffer.get(), 0, p, 0, y, 1, g.width);
        }
    return 0;
}

// RGBA reading in bands of whole strips or tiles (so that none is decoded
// twice), at most 16 MiB of RGBA pixels at a time.
int read_rgba(TIFF* tif, const Target& t) {
    const tiff::Tags& g = t.tags;
    char why[1024] = {};
    TIFFRGBAImage image;
    // libtiff's explanation is passed to its error handler before the format code is returned.
    if (!TIFFRGBAImageBegin(&image, tif, 0, why)) {
        TIFFErrorExtR(tif, TIFFFileName(tif), "%s", why);
        return IPE_TIFFFORMAT;
    }
    // The unit is one tile row for tiled files, the strip's rows for stripped ones (1 when
    // unreadable), and always between 1 and the height.
    std::uint32_t unit = g.tiled ? g.tile_length : 0;
    if (!g.tiled && TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &unit) != 1) unit = 1;
    unit = std::clamp<std::uint32_t>(unit, 1, g.height);
    // Example: width 1000 allows 16777216 / 4000 = 4194 rows; 64-row strips then give bands of 64
    // * 65 = 4160 rows. A strip taller than that allowance is split.
    const auto most = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(
        (std::uint64_t{16} << 20) / (4 * std::uint64_t{g.width}), 1, g.height));
    const std::uint32_t band = unit <= most ? unit * (most / unit) : most;
    std::unique_ptr<std::uint32_t, FreeBuffer> raster(static_cast<std::uint32_t*>(
        _TIFFmalloc(static_cast<tmsize_t>(std::uint64_t{g.width} * band * 4))));
    // On a failed allocation the loop is skipped, but TIFFRGBAImageEnd still runs.
    int code = raster ? 0 : IPE_MEMORY;
    // Top-left orientation puts the band's top row first in the raster, which matches
    // row_from_top.
    image.req_orientation = ORIENTATION_TOPLEFT;
    for (std::uint32_t y = 0; code == 0 && y < g.height; y += band) {
        if (mirv::progress::step(percent_of(t, 0, y))) {
            code = IPE_CANCELLED;
            break;
        }
        const std::uint32_t rows = std::min(band, g.height - y);
        image.row_offset = static_cast<int>(y);
        image.col_offset = 0;
        if (!TIFFRGBAImageGet(&image, raster.get(), g.width, rows)) {
            code = IPE_EOF;
            break;
        }
        for (std::uint32_t r = 0; r < rows; ++r)
            tiff::rgba_to_dib(raster.get() + std::uint64_t{r} * g.width, g.width,
                              t.row_from_top(std::uint64_t{y} + r));
    }
    TIFFRGBAImageEnd(&image);
    return code;
}

// The RGBA path comes first; otherwise fax coding options, when fax_coding_of finds any, choose
// the fax decoder, and the rest is read tile by tile or scanline by scanline.
int read_pixels(TIFF* tif, const Target& t, FaxTablesUse& use) {
    if (t.layout.path == tiff::PixelPath::rgba) return read_rgba(tif, t);
    if (const std::optional<ccitt::CodingOptions> fax = tiff::fax_coding_of(tif, t.tags))
        return t.tags.tiled ? read_fax_tiles(tif, t, *fax, use)
                            : read_fax_strips(tif, t, *fax, use);
    return t.tags.tiled ? read_tiles(tif, t) : read_scanlines(tif, t);
}

IPRESULT read_tiff(const char* fileName) {
    // With no name nothing is opened, so that case ends as IPE_OPEN.
    platform::File file = fileName ? platform::File::open_existing(fileName) : platform::File();
    if (!file.is_open()) return IPE_OPEN;
    const std::int64_t file_size = file.size();
    if (file_size < 0) return IPE_OPEN;
    FaxTablesUse fax_tables;  // released after the file is closed
    TiffHandle tif(tiff::open_file(file, fileName, "r"));
    if (!tif) return IPE_OPEN;

    tiff::Tags tags;
    if (int e = tiff::read_tags(tif.get(), tags)) return e;
    tiff::Layout layout;
    if (int e = tiff::layout_of(tif.get(), tags, layout)) return e;
    // Every check that can reject the picture runs before the DIB is allocated.
    if (int e = tiff::check_size(tags, layout, static_cast<std::uint64_t>(file_size))) return e;

    const BITMAPINFOHEADER header = tiff::dib_header(tags, layout);
    DibBlock block(header);
    if (!block.base()) return IPE_MEMORY;
    // The colour table follows the header directly, and the pixels follow its 4-byte entries.
    auto* table = reinterpret_cast<RGBQUAD*>(block.base() + sizeof header);
    if (layout.path == tiff::PixelPath::rows) tiff::fill_colour_table(tags, layout, table);
    const Target target{tags, layout,
                        block.base() + sizeof header + 4 * std::size_t{layout.colours}};
    if (int e = read_pixels(tif.get(), target, fax_tables)) return e;
    // Any earlier return leaves the block with DibBlock, which frees it; only here is it handed
    // over.
    return mirv::result_of(block.release());
}

}  // namespace

IPRESULT mirv::tiff::tif_to_dib(const char* fileName, DWORD flags, IPCALLBACK callback) {
    // The read runs inside mirv::guarded with IPE_NOTIFF as its fallback code; the progress scope
    // lasts for the whole read, and its own error is returned before anything is opened.
    IPRESULT r = mirv::guarded<IPRESULT>(IPE_NOTIFF, [&]() -> IPRESULT {
        mirv::ProgressScope scope(flags, callback);
        if (scope.error()) return scope.error();
        return read_tiff(fileName);
    });
    // Only error results go through import_failure together with the flags; any other result is
    // returned as it is.
    return mirv::is_error(r) ? mirv::import_failure(static_cast<int>(r), flags) : r;
}
