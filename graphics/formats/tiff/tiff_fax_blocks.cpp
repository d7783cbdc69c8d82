/*
 * Reads CCITT-coded bilevel blocks of a TIFF through the library's decoder rather than libtiff's
 * codec. fax_coding_of turns the directory's compression, Group 3 options and fill order into
 * decoder options. decode_fax_block uses these options: it reads one raw strip or tile whole into
 * a reusable buffer and then runs ccitt::decode_fax_strip on the unpacked fax tables.
 */
#include "tiff_fax_blocks.h"

#include <climits>

#include "frame/fax_table_state.h"
#include "mirv32.h"
#include "tiff_client.h"

namespace mirv::tiff {
namespace {

constexpr std::uint32_t kTwoDimensional = 1;  // Group3Options bit 0

std::optional<ccitt::Coding> coding_of_compression(std::uint16_t compression) {
    switch (compression) {
        case COMPRESSION_CCITTRLE: return ccitt::Coding::ModifiedHuffman;
        case COMPRESSION_CCITTRLEW: return ccitt::Coding::ModifiedHuffmanWords;
        case COMPRESSION_CCITTFAX3: return ccitt::Coding::Group3;
        case COMPRESSION_CCITTFAX4: return ccitt::Coding::Group4;
        default: return std::nullopt;
    }
}

// The coded block's bytes; 0 when they cannot all be read.
tmsize_t read_raw(TIFF* t, std::uint32_t index, std::uint8_t* into, tmsize_t size) {
    return TIFFIsTiled(t) ? TIFFReadRawTile(t, index, into, size)
                          : TIFFReadRawStrip(t, index, into, size);
}

}  // namespace

std::optional<ccitt::CodingOptions> fax_coding_of(TIFF* t, const Tags& tags) {
    const std::optional<ccitt::Coding> coding = coding_of_compression(tags.compression);
    if (!coding || tags.samples != 1 || tags.bits_per_sample != 1) return std::nullopt;
    ccitt::CodingOptions options;
    options.coding = *coding;
    std::uint32_t group3 = 0;
    // Without the tag, Group 3 keeps the decoder's default for two_dimensional.
    if (*coding == ccitt::Coding::Group3 && TIFFGetField(t, TIFFTAG_GROUP3OPTIONS, &group3) == 1)
        options.two_dimensional = (group3 & kTwoDimensional) != 0;
    std::uint16_t fill_order = FILLORDER_MSB2LSB;
    // TIFFGetFieldDefaulted gives MSB-first when the tag is absent, so only an explicit LSB-first
    // order sets least_significant_bit_first.
    if (TIFFGetFieldDefaulted(t, TIFFTAG_FILLORDER, &fill_order) == 1)
        options.least_significant_bit_first = fill_order == FILLORDER_LSB2MSB;
    return options;
}

int decode_fax_block(TIFF* t, const ccitt::CodingOptions& options, std::uint32_t index,
                     std::uint32_t width, std::uint32_t rows, std::vector<std::uint8_t>& raw,
                     std::span<std::uint8_t> out) {
    const std::uint32_t blocks = TIFFIsTiled(t) ? TIFFNumberOfTiles(t) : TIFFNumberOfStrips(t);
    // These limits let width and rows pass as the decoder's int arguments.
    if (index >= blocks || width > INT_MAX || rows > INT_MAX) return IPE_EOF;
    // A block that claims more than the file holds cannot be read whole.
    const std::uint64_t coded = TIFFGetStrileByteCount(t, index);
    const std::uint64_t file_size = TIFFGetSizeProc(t)(TIFFClientdata(t));
    // Comparing before the resize keeps a forged count from allocating: a 4 GB block claimed in a
    // 1 MB file fails here as IPE_EOF.
    if (coded > file_size) return IPE_EOF;
    if (coded > static_cast<std::uint64_t>(kLargestAllocation)) return IPE_MEMORY;
    raw.resize(static_cast<std::size_t>(coded));
    // An empty block reads nothing and is left to the decoder.
    if (coded > 0 && read_raw(t, index, raw.data(), static_cast<tmsize_t>(coded)) !=
                         static_cast<tmsize_t>(coded))
        return IPE_EOF;
    const ccitt::FaxTables* tables = load_fax_tables();
    if (!tables) return IPE_EOF;
    const ccitt::DecodeResult r =
        ccitt::decode_fax_strip(*tables, raw, options, static_cast<int>(width),
                                static_cast<int>(rows), out, fax_row_bytes(width));
    // Any status but Complete becomes IPE_EOF.
    return r.status == ccitt::DecodeStatus::Complete ? 0 : IPE_EOF;
}

}  // namespace mirv::tiff
