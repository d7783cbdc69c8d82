// The decoder on strips coded by libtiff (Group 3 one- and two-dimensional,
// with and without fill bits, Group 4, both bit orders, several strips) and
// on modified Huffman strips written by a small coder here: every strip
// decodes to the picture it was made from, which is also what libtiff's own
// decoder reads back.
#include <gtest/gtest.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ccitt/fax_decoder.h"
#include "fax_code_words.h"
#include "fax_state_builder.h"

namespace {

using Bitmap = std::vector<std::vector<std::uint8_t>>;  // rows of packed bits, 1 = black

// The block is built once and kept static because FaxTables only points into it; being constructed
// first, it is also destroyed after the view.
const ccitt::FaxTables& tables() {
    static const std::vector<std::uint8_t> block = ccitt::build_fax_tables();
    static const ccitt::FaxTables view(block);
    return view;
}

// Packed bytes for a row: width 9 needs 2, width 1728 needs 216.
std::size_t row_bytes(int width) { return (static_cast<std::size_t>(width) + 7) / 8; }

// Where two pictures first differ, for a short failure message ("" when equal).
std::string first_difference(const Bitmap& got, const Bitmap& want) {
    // A different row count is reported before any byte is compared.
    if (got.size() != want.size())
        return std::to_string(got.size()) + " rows instead of " + std::to_string(want.size());
    // Only the bytes of the wanted row are compared; a got row shorter than it differs at its
    // first missing byte.
    for (std::size_t y = 0; y < want.size(); ++y)
        for (std::size_t x = 0; x < want[y].size(); ++x)
            if (x >= got[y].size() || got[y][x] != want[y][x])
                return "row " + std::to_string(y) + " byte " + std::to_string(x);
    return "";
}

// Bit by bit, most significant bit first, matching the decoder's packing; `to` is exclusive.
void set_black(std::vector<std::uint8_t>& row, int from, int to) {
    for (int x = from; x < to; ++x) row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
}

// Rows that give every coding mode work: empty and full rows, single pixels,
// runs past the make-up sizes (2560 and more where the row is wide enough),
// rows equal to or shifted from the one above, and random runs.
Bitmap test_picture(int width, int height) {
    // Seeded from the size, so each width and height gets the same random rows in every run.
    std::mt19937 random(static_cast<unsigned>(width * 131 + height));
    Bitmap rows;
    for (int y = 0; y < height; ++y) {
        std::vector<std::uint8_t> row(row_bytes(width), 0);
        // The kind of row repeats every eight rows, so a 40-row picture has each kind five times.
        switch (y % 8) {
            case 0: break;
            case 1: set_black(row, 0, width); break;
            case 2:
                // Single black pixels (libtiff's one-dimensional decoder
                // cannot hold a row of runs of one pixel each).
                for (int x = 0; x < width; x += 3) set_black(row, x, x + 1);
                break;
            case 3: set_black(row, width / 3, width); break;
            case 4:
            // Positions 4 and 5 of each cycle copy the preceding row, which always exists there.
            case 5: row = rows.back(); break;  // same as above (vertical 0)
            case 6: {
                // The row above moved right by a few pixels.
                const int shift = 1 + y % 3;
                // Pixel x takes the colour of pixel x - shift in the row above, and the first
                // shift pixels stay white; for y = 6 the shift is 1, for y = 14 it is 3.
                for (int x = width - 1; x >= shift; --x)
                    if (rows.back()[(x - shift) >> 3] & (0x80 >> ((x - shift) & 7)))
                        set_black(row, x, x + 1);
                break;
            }
            default: {
                int x = 0;
                bool black = random() % 2;
                while (x < width) {
                    // Most runs are 1 to 20 pixels and about one in four reaches up to 3000, so
                    // wide rows also get runs past the 2560-pixel make-up code.
                    const int run = 1 + static_cast<int>(random() % (random() % 4 ? 20 : 3000));
                    // The last run is clipped to the width; x may pass it, which ends the row.
                    if (black) set_black(row, x, std::min(width, x + run));
                    x += run;
                    black = !black;
                }
            }
        }
        rows.push_back(row);
    }
    return rows;
}

class Scratch {
public:
    Scratch() {
        // mkdtemp rewrites the XXXXXX in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/ccitt-test-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    // Removes the directory with every file the test wrote into it.
    ~Scratch() { std::filesystem::remove_all(dir_); }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

void set_bilevel_fields(TIFF* tif, int width, int height, int compression, int rows_per_strip,
                        int fill_order) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    // With MINISWHITE a set bit is black, the same sense as the decoder's output, so rows compare
    // byte for byte.
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tif, TIFFTAG_FILLORDER, fill_order);
    // Rows per strip decides where libtiff starts each separately coded strip.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rows_per_strip);
}

// The picture coded by libtiff.
bool write_with_libtiff(const std::string& name, const Bitmap& picture, int width, int compression,
                        std::uint32_t group3_options, int rows_per_strip, int fill_order) {
    TIFF* tif = TIFFOpen(name.c_str(), "w");
    if (!tif) return false;
    set_bilevel_fields(tif, width, static_cast<int>(picture.size()), compression, rows_per_strip,
                       fill_order);
    // Group 3 options apply only to Group 3; for Group 4 the argument is ignored.
    if (compression == COMPRESSION_CCITTFAX3)
        TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, group3_options);
    bool ok = true;
    for (std::size_t y = 0; y < picture.size(); ++y) {
        // TIFFWriteScanline takes a non-const buffer, so each row is handed over as a copy.
        std::vector<std::uint8_t> row = picture[y];
        // Once a row fails, ok stays false and the remaining rows are not written.
        ok = ok && TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0) >= 0;
    }
    TIFFClose(tif);
    return ok;
}

// A modified Huffman coder: each row as runs of alternating colour from
// white, long runs as make-up codes, the row padded to a byte (or 16-bit
// word) boundary.
class BitWriter {
public:
    // A zero byte is appended whenever count_ reaches a byte boundary, and '1' bits are ORed in
    // most significant bit first; any other character leaves a 0 bit.
    void put(std::string_view bits) {
        for (char bit : bits) {
            if (count_ % 8 == 0) bytes_.push_back(0);
            if (bit == '1') bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (count_ % 8));
            ++count_;
        }
    }
    // Rounds the bit count up to a whole byte, then adds zero bytes until the length is a multiple
    // of `bytes`: 3 bits aligned to 2 give one partial byte plus one zero byte, count_ 16.
    void align(std::size_t bytes) {
        count_ = (count_ + 7) / 8 * 8;
        while (bytes_.size() % bytes) bytes_.push_back(0), count_ += 8;
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t count_ = 0;
};

void put_run(BitWriter& out, const std::vector<ccitt::CodeWord>& codes, int run) {
    // Linear search for an action's code; a missing action yields an empty view, which writes no
    // bits.
    const auto code_for = [&](int action) {
        for (const auto& c : codes)
            if (c.action == action) return c.bits;
        return std::string_view();
    };
    // Runs of 2624 or more take 2560-pixel codes (action 67 + 40) until one make-up and one
    // terminating code can finish them: 3000 becomes 2560, then 384 (action 73), then a
    // terminating 56.
    while (run >= 2560 + 64) {
        out.put(code_for(ccitt::run_action::kFirstMakeUp + 40));
        run -= 2560;
    }
    if (run >= 64) {
        out.put(code_for(ccitt::run_action::kFirstMakeUp + run / 64));
        run %= 64;
    }
    out.put(code_for(ccitt::run_action::kFirstTerminating + run));
}

// Every row begins with a white run, of 0 pixels when the row starts black, as modified Huffman
// requires; each row is then aligned to `alignment` bytes.
std::vector<std::uint8_t> modified_huffman(const Bitmap& picture, int width,
                                           std::size_t alignment) {
    const auto white = ccitt::white_run_codes();
    const auto black = ccitt::black_run_codes();
    BitWriter out;
    for (const auto& row : picture) {
        int x = 0;
        bool is_black = false;
        while (x < width) {
            // end moves right while pixels keep the current colour, so end - x is the run's
            // length.
            int end = x;
            while (end < width && bool(row[end >> 3] & (0x80 >> (end & 7))) == is_black) ++end;
            put_run(out, is_black ? black : white, end - x);
            x = end;
            is_black = !is_black;
        }
        out.align(alignment);
    }
    return out.bytes();
}

// The coded bytes become strip 0 as they are, one strip for the whole picture, most significant
// bit first.
bool write_raw(const std::string& name, const std::vector<std::uint8_t>& strip, int width,
               int height, int compression) {
    TIFF* tif = TIFFOpen(name.c_str(), "w");
    if (!tif) return false;
    set_bilevel_fields(tif, width, height, compression, height, FILLORDER_MSB2LSB);
    // TIFFWriteRawStrip takes a non-const buffer, so a copy is passed.
    std::vector<std::uint8_t> copy = strip;
    const bool ok = TIFFWriteRawStrip(tif, 0, copy.data(), static_cast<tmsize_t>(copy.size())) >= 0;
    TIFFClose(tif);
    return ok;
}

// What libtiff's own decoder reads from the file.
Bitmap read_with_libtiff(const std::string& name) {
    Bitmap rows;
    TIFF* tif = TIFFOpen(name.c_str(), "r");
    if (!tif) return rows;
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Sized by libtiff's scanline size, then cut to the packed row length before comparing.
        std::vector<std::uint8_t> row(static_cast<std::size_t>(TIFFScanlineSize(tif)));
        // A failed read ends the picture early, which first_difference reports as a short row
        // count.
        if (TIFFReadScanline(tif, row.data(), y, 0) < 0) break;
        row.resize(row_bytes(static_cast<int>(width)));
        rows.push_back(row);
    }
    TIFFClose(tif);
    return rows;
}

// Our decoder on the file's raw strips.
Bitmap read_with_our_decoder(const std::string& name, ccitt::DecodeStatus& worst) {
    Bitmap rows;
    // worst ends up with the status of the last strip that did not complete.
    worst = ccitt::DecodeStatus::Complete;
    TIFF* tif = TIFFOpen(name.c_str(), "r");
    if (!tif) return rows;
    std::uint32_t width = 0, height = 0, rows_per_strip = 0, group3 = 0;
    std::uint16_t compression = 0, fill_order = FILLORDER_MSB2LSB;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    // The defaulted reads give the TIFF defaults when the file omits rows per strip or fill order.
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rows_per_strip);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_FILLORDER, &fill_order);
    ccitt::CodingOptions options;
    // Any compression other than modified Huffman or Group 3 is taken as Group 4.
    switch (compression) {
        case COMPRESSION_CCITTRLE: options.coding = ccitt::Coding::ModifiedHuffman; break;
        case COMPRESSION_CCITTRLEW: options.coding = ccitt::Coding::ModifiedHuffmanWords; break;
        case COMPRESSION_CCITTFAX3:
            options.coding = ccitt::Coding::Group3;
            TIFFGetField(tif, TIFFTAG_GROUP3OPTIONS, &group3);
            options.two_dimensional = group3 & GROUP3OPT_2DENCODING;
            break;
        default: options.coding = ccitt::Coding::Group4;
    }
    options.least_significant_bit_first = fill_order == FILLORDER_LSB2MSB;
    const std::size_t stride = row_bytes(static_cast<int>(width));
    for (tstrip_t strip = 0; strip < TIFFNumberOfStrips(tif); ++strip) {
        // The last strip may be shorter: 40 rows in strips of 7 give five strips of 7 and one of
        // 5.
        const int strip_rows = static_cast<int>(
            std::min<std::uint32_t>(rows_per_strip, height - strip * rows_per_strip));
        std::vector<std::uint8_t> raw(static_cast<std::size_t>(TIFFRawStripSize(tif, strip)));
        const tmsize_t got =
            TIFFReadRawStrip(tif, strip, raw.data(), static_cast<tmsize_t>(raw.size()));
        // A failed read leaves an empty strip for the decoder.
        raw.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        std::vector<std::uint8_t> out(stride * static_cast<std::size_t>(strip_rows));
        const ccitt::DecodeResult result = ccitt::decode_fax_strip(
            tables(), raw, options, static_cast<int>(width), strip_rows, out, stride);
        if (result.status != ccitt::DecodeStatus::Complete) worst = result.status;
        // Rows are cut from the strip's output stride bytes apart and appended in strip order.
        for (int r = 0; r < strip_rows; ++r)
            rows.emplace_back(out.begin() + static_cast<std::ptrdiff_t>(r * stride),
                              out.begin() + static_cast<std::ptrdiff_t>((r + 1) * stride));
    }
    TIFFClose(tif);
    return rows;
}

// One coding variant libtiff is asked to write: compression, Group 3 options, bit order and strip
// height.
struct Case {
    const char* name;
    int compression;
    std::uint32_t group3_options;
    int fill_order;
    int rows_per_strip;
};

class LibtiffCoded : public ::testing::TestWithParam<Case> {};

// libtiff's own reading is checked first, so a mismatch in the decoder is not caused by the
// picture or libtiff's coder.
TEST_P(LibtiffCoded, DecodesToThePictureLibtiffCoded) {
    const Case& c = GetParam();
    Scratch scratch;
    // Widths on and around a byte boundary, the usual fax width 1728, and 2700, wide enough for
    // runs past 2560.
    for (int width : {1, 7, 8, 9, 100, 1728, 2700}) {
        SCOPED_TRACE(width);
        const Bitmap picture = test_picture(width, 40);
        const std::string name = scratch.path("page.tif");
        ASSERT_TRUE(write_with_libtiff(name, picture, width, c.compression, c.group3_options,
                                       c.rows_per_strip, c.fill_order));
        ASSERT_EQ(first_difference(read_with_libtiff(name), picture), "")
            << "libtiff does not read back its own coding";
        ccitt::DecodeStatus status;
        EXPECT_EQ(first_difference(read_with_our_decoder(name, status), picture), "");
        EXPECT_EQ(status, ccitt::DecodeStatus::Complete);
    }
}

// Strips of 7 and 3 rows make each strip decode on its own mid-picture, and the LSB cases use the
// reversed bit order.
INSTANTIATE_TEST_SUITE_P(
    Codings, LibtiffCoded,
    ::testing::Values(
        Case{"g3_1d", COMPRESSION_CCITTFAX3, 0, FILLORDER_MSB2LSB, 40},
        Case{"g3_1d_fill", COMPRESSION_CCITTFAX3, GROUP3OPT_FILLBITS, FILLORDER_MSB2LSB, 40},
        Case{"g3_2d", COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING, FILLORDER_MSB2LSB, 40},
        Case{"g3_2d_fill_lsb", COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING | GROUP3OPT_FILLBITS,
             FILLORDER_LSB2MSB, 40},
        Case{"g4", COMPRESSION_CCITTFAX4, 0, FILLORDER_MSB2LSB, 40},
        Case{"g4_lsb_strips", COMPRESSION_CCITTFAX4, 0, FILLORDER_LSB2MSB, 7},
        Case{"g3_2d_strips", COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING, FILLORDER_MSB2LSB, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModifiedHuffman, RowsFromByteAndWordBoundariesDecode) {
    Scratch scratch;
    // CCITTRLE rows start at byte boundaries, CCITTRLEW rows at 16-bit ones; at width 6000 an
    // all-black row needs two 2560 make-up codes.
    for (const auto& [compression, alignment] : {std::pair{COMPRESSION_CCITTRLE, std::size_t{1}},
                                                 std::pair{COMPRESSION_CCITTRLEW, std::size_t{2}}})
        for (int width : {1, 9, 1728, 2700, 6000}) {
            SCOPED_TRACE(std::to_string(compression) + " width " + std::to_string(width));
            const Bitmap picture = test_picture(width, 24);
            const std::string name = scratch.path("mh.tif");
            ASSERT_TRUE(write_raw(name, modified_huffman(picture, width, alignment), width,
                                  static_cast<int>(picture.size()), compression));
            // libtiff checks the coder; for 16-bit alignment its decoder
            // skips a further word when it has read ahead into an odd byte,
            // so only the byte-aligned form is compared with it.
            if (alignment == 1) {
                ASSERT_EQ(first_difference(read_with_libtiff(name), picture), "")
                    << "the test's coder is wrong";
            }
            ccitt::DecodeStatus status;
            EXPECT_EQ(first_difference(read_with_our_decoder(name, status), picture), "");
            EXPECT_EQ(status, ccitt::DecodeStatus::Complete);
        }
}

// The last byte is padded with zero bits.
std::vector<std::uint8_t> bits_to_bytes(std::string_view bits) {
    BitWriter out;
    out.put(bits);
    return out.bytes();
}

TEST(FaxDecoder, UncompressedModeInsideTwoDimensionalRows) {
    // Row 1: uncompressed mode with the patterns "1", "01", "00000" and an
    // exit after one white pixel (next run white), then V0 to the row's end.
    // Row 2: five V0 codes copy row 1, through the changes row 1 left.
    const std::string row1 =
        std::string("0000001111") + "1" + "01" + "000001" + "00000001" + "0" + "1";
    const std::vector<std::uint8_t> data = bits_to_bytes(row1 + "11111");
    // The 0xEE fill shows that the decoder clears the output before decoding.
    std::vector<std::uint8_t> out(4, 0xEE);
    const ccitt::CodingOptions options{ccitt::Coding::Group4};
    const ccitt::DecodeResult result =
        ccitt::decode_fax_strip(tables(), data, options, 16, 2, out, 2);
    EXPECT_EQ(result.status, ccitt::DecodeStatus::Complete);
    // Row 1 is black, white, black, then white to pixel 16, so 0xA0 0x00; row 2 copies it.
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0xA0, 0x00, 0xA0, 0x00}));
}

TEST(FaxDecoder, CutAndDamagedDataEndWithAStatusAndWhiteRows) {
    const int width = 64;
    const Bitmap picture = test_picture(width, 8);
    const std::vector<std::uint8_t> coded = modified_huffman(picture, width, 1);
    const std::size_t stride = row_bytes(width);
    std::vector<std::uint8_t> out(stride * 8);
    ccitt::CodingOptions options{ccitt::Coding::ModifiedHuffman};

    // Half the data ends mid-strip, so fewer than 8 rows decode and the rest must stay white.
    const std::vector<std::uint8_t> cut(coded.begin(), coded.begin() + coded.size() / 2);
    ccitt::DecodeResult result =
        ccitt::decode_fax_strip(tables(), cut, options, width, 8, out, stride);
    EXPECT_EQ(result.status, ccitt::DecodeStatus::OutOfData);
    EXPECT_LT(result.rows, 8);
    for (std::size_t i = static_cast<std::size_t>(result.rows) * stride; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0) << "undecoded rows stay white";

    // Twelve zero bits are no code.
    const std::vector<std::uint8_t> zeros(16, 0);
    result = ccitt::decode_fax_strip(tables(), zeros, options, width, 8, out, stride);
    EXPECT_EQ(result.status, ccitt::DecodeStatus::BadCode);
    EXPECT_EQ(result.rows, 0);

    // Group 4 data whose vertical codes point left of the row.
    const std::vector<std::uint8_t> left(4, 0x06);  // 0000011 0: VR3 ... and VL codes
    options.coding = ccitt::Coding::Group4;
    result = ccitt::decode_fax_strip(tables(), left, options, width, 8, out, stride);
    // Only that decoding fails is checked, not which status it ends with.
    EXPECT_NE(result.status, ccitt::DecodeStatus::Complete);

    // An output too small for the rows asked for decodes nothing.
    std::vector<std::uint8_t> small(stride);
    result = ccitt::decode_fax_strip(tables(), coded, options, width, 8, small, stride);
    EXPECT_EQ(result.status, ccitt::DecodeStatus::BadCode);
}

}  // namespace
