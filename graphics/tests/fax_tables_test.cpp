// The packed resource "FAXTBL" and its unpacker, the library-wide fax
// tables, and the TIFF reader's CCITT path that uses them: pictures coded by
// libtiff's encoder in every CCITT form decode to their bits, and the
// tables are unpacked once per file that needs them.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fax_state_builder.h"
#include "frame/fax_table_state.h"
#include "frame/packed_resources.h"
#include "frame/resource_unpacker.h"
#include "lha/crc16.h"
#include "lha/encode.h"
#include "lha/header.h"
#include "mirv32.h"
#include "test_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A block's bytes; empty for none. Frees the block.
Bytes take_block(HGLOBAL block) {
    // A null block gives no bytes, so a failed unpack compares equal to an empty vector.
    if (!block) return {};
    const auto* p = static_cast<const std::uint8_t*>(GlobalLock(block));
    Bytes bytes(p, p + GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return bytes;
}

int entry(const Bytes& table, int row, int byte) {
    // Each row holds 256 entries of two bytes, 512 bytes a row, and the byte selects the entry,
    // stored low byte first.
    const std::size_t at = static_cast<std::size_t>(row) * 512 + 2 * static_cast<std::size_t>(byte);
    return table[at] | table[at + 1] << 8;
}

TEST(FaxTablesResource, UnpacksToTheBuiltTablesWithTheStoredCrc) {
    // A level-0 header: byte 0 is the header length, byte 1 its checksum, the method at bytes 2 to
    // 6, the name length at 21, the name from 22, and the 16-bit CRC after the name at 33 and 34,
    // low byte first; packed data start at 2 + 33 = 35.
    const std::span<const std::uint8_t> archive = mirv::find_packed_resource("archiv", "faxtbl");
    ASSERT_GT(archive.size(), 35u);
    EXPECT_EQ(archive[0], 33);  // header size
    EXPECT_EQ(std::string(archive.begin() + 2, archive.begin() + 7), "-lh5-");
    EXPECT_EQ(std::string(archive.begin() + 22, archive.begin() + 33), "MIRAVEL.DAT");
    EXPECT_EQ(archive.back(), 0);  // end of archive
    const Bytes table = take_block(mirv::unpack_resource("FAXTBL"));
    ASSERT_EQ(table.size(), 137220u);
    // The unpacked bytes must equal the tables built in code, and the CRC stored in the header
    // must be the CRC-16 of those bytes.
    EXPECT_EQ(table, ccitt::build_fax_tables());
    EXPECT_EQ(lha::crc16(table), archive[33] | archive[34] << 8);
    // An unknown name gives an empty archive and no block.
    EXPECT_TRUE(mirv::find_packed_resource("ARCHIV", "OTHER").empty());
    EXPECT_EQ(mirv::unpack_resource("OTHER"), nullptr);
}

TEST(FaxTablesResource, WhiteStartRowEntries) {
    const Bytes table = take_block(mirv::unpack_resource("FAXTBL"));
    ASSERT_EQ(table.size(), 137220u);
    struct Case {
        int byte, action, next;
    } cases[] = {{0x00, 0, 16}, {0x0C, 16, 6}, {0x04, 48, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        // Each entry of row 20 packs an action in its high byte and the next state in its low
        // byte.
        EXPECT_EQ(entry(table, 20, c.byte), c.action * 256 + c.next);
    }
}

TEST(FaxTableState, LoadedOnceUntilReleased) {
    // Starts released, so the unpack count measures this test's loads alone.
    mirv::release_fax_tables();
    const std::size_t before = mirv::resource_unpack_count();
    const ccitt::FaxTables* first = mirv::load_fax_tables();
    ASSERT_NE(first, nullptr);
    // A second load hands back the same tables without unpacking again.
    EXPECT_EQ(mirv::load_fax_tables(), first);
    EXPECT_EQ(mirv::resource_unpack_count(), before + 1);
    // Reads the same entry the previous test checks as row 20, byte 0x0C.
    const ccitt::Step white_13 = first->run(ccitt::kWhiteBase, 0x0C);
    EXPECT_EQ(white_13.action, 16);
    EXPECT_EQ(white_13.next, 6);
    mirv::release_fax_tables();
    // After release the next load unpacks again; the final release leaves nothing loaded for the
    // tests that count unpacks.
    EXPECT_NE(mirv::load_fax_tables(), nullptr);
    EXPECT_EQ(mirv::resource_unpack_count(), before + 2);
    mirv::release_fax_tables();
}

// A one-member archive of `data` packed with `method`, laid out as the
// library's packed resource is: level-0 header, packed data, end mark.
Bytes archive_of(const Bytes& data, lha::Method method) {
    Bytes packed;
    EXPECT_EQ(lha::encode_buffer(method, data, packed).status, lha::Status::ok);
    lha::MemberHeader h;
    h.level = 0;
    h.method = std::string(lha::method_id(method));
    h.packed_size = packed.size();
    h.original_size = data.size();
    h.name = "MIRAVEL.DAT";
    h.crc = lha::crc16(data);
    Bytes archive = lha::write_header(h);
    archive.insert(archive.end(), packed.begin(), packed.end());
    // The trailing zero byte is the end mark the unpacker expects after the last member.
    archive.push_back(0);
    return archive;
}

// Makes the header's checksum fit again after a test changed the header.
void fix_checksum(Bytes& a) {
    // The checksum is the byte sum, modulo 256, of the a[0] header bytes from offset 2, stored in
    // byte 1; tests that edit a header field call this so only the intended damage is seen.
    std::uint8_t sum = 0;
    for (std::size_t i = 2; i < 2u + a[0]; ++i) sum = static_cast<std::uint8_t>(sum + a[i]);
    a[1] = sum;
}

Bytes sample_data() {
    Bytes data;
    // Precedence makes this ((i * 7) % 251) ^ (i / 97): 40000 bytes with a repeating pattern that
    // shifts every 97 bytes, so the packing methods produce real codes.
    for (int i = 0; i < 40000; ++i)
        data.push_back(static_cast<std::uint8_t>((i * 7) % 251 ^ i / 97));
    return data;
}

TEST(ResourceUnpacker, ServedMethodsUnpack) {
    const Bytes data = sample_data();
    for (lha::Method m : {lha::Method::lh0, lha::Method::lh4, lha::Method::lh5}) {
        SCOPED_TRACE(std::string(lha::method_id(m)));
        // lh0 stores, lh4 and lh5 pack; each must give back the data exactly.
        EXPECT_EQ(take_block(mirv::unpack_archive(archive_of(data, m))), data);
    }
}

TEST(ResourceUnpacker, DamagedOrForeignArchivesGiveNoBlock) {
    const Bytes data = sample_data();
    const Bytes good = archive_of(data, lha::Method::lh5);
    // Packed data start after the two leading bytes and the header; the CRC follows the name,
    // whose length is byte 21.
    const std::size_t packed_at = 2u + good[0];
    const std::size_t crc_at = 22u + good[21];
    struct Case {
        const char* name;
        Bytes archive;
    } cases[] = {
        {"method digit 6", archive_of(data, lha::Method::lh6)},
        {"method digit 1",
         [&] {
             Bytes a = archive_of(data, lha::Method::lh5);
             // Byte 5 is the method digit in "-lh5-".
             a[5] = '1';
             fix_checksum(a);
             return a;
         }()},
        {"bad header checksum",
         [&] {
             Bytes a = good;
             // Only the checksum changes, so nothing else can be what the unpacker refuses.
             ++a[1];
             return a;
         }()},
        {"CRC mismatch",
         [&] {
             Bytes a = good;
             // The header stays valid; only the CRC of the unpacked data no longer matches.
             a[crc_at] ^= 0x5A;
             fix_checksum(a);
             return a;
         }()},
        {"cut inside the packed data", Bytes(good.begin(), good.begin() + packed_at + 100)},
        {"packed size short of the data",
         [&] {
             Bytes a = good;
             // The packed size, bytes 7 to 10 low byte first, becomes 100, far less than the
             // packed data.
             a[7] = 100;
             a[8] = a[9] = a[10] = 0;
             fix_checksum(a);
             return a;
         }()},
        {"damaged code lengths",
         [&] {
             Bytes a = good;
             a[packed_at + 2] |= 0xF8;  // 31 code-length codes of 19
             return a;
         }()},
        {"no member", Bytes{0}},
        {"nothing", Bytes{}},
        {"header cut short", Bytes(good.begin(), good.begin() + 20)},
        {"name beyond the header",
         [&] {
             Bytes a = good;
             // A name of 200 bytes runs past the 33-byte header.
             a[21] = 200;
             fix_checksum(a);
             return a;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mirv::unpack_archive(c.archive), nullptr);
    }
}

// A bilevel picture: a diagonal band and stripes, so that every row has
// runs of both colours in changing places.
Bytes picture_rows(std::uint32_t width, std::uint32_t height) {
    // 203 pixels give 26 bytes a row; pixel x is bit 7 - x % 8 of byte x / 8, the most significant
    // bit first.
    const std::size_t row = (width + 7) / 8;
    Bytes bits(row * height, 0);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            if ((x + 2 * y) % 37 < 9 || (x / 5 + y / 3) % 7 == 0)
                bits[y * row + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return bits;
}

struct FaxFile {
    const char* name;
    std::uint16_t compression;
    // Used only for Group 3 files; a value of 0 writes one-dimensional coding.
    std::uint32_t group3_options = 0;
    std::uint16_t fill_order = FILLORDER_MSB2LSB;
    std::uint32_t rows_per_strip = 0;  // 0: all rows
    std::uint32_t tile = 0;            // tile width and length; 0: strips
};

constexpr std::uint32_t kWidth = 203, kHeight = 61;

// Written as min-is-white, so a set bit is black and the decoded DIB must hold the same bits;
// returns false when the file cannot be opened or any write fails.
bool write_fax_tiff(const std::string& file, const FaxFile& f, const Bytes& bits) {
    TIFF* t = TIFFOpen(file.c_str(), "w");
    if (!t) return false;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(t, TIFFTAG_COMPRESSION, f.compression);
    TIFFSetField(t, TIFFTAG_FILLORDER, f.fill_order);
    if (f.compression == COMPRESSION_CCITTFAX3)
        TIFFSetField(t, TIFFTAG_GROUP3OPTIONS, f.group3_options);
    const std::size_t row = (kWidth + 7) / 8;
    bool ok = true;
    if (f.tile) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, f.tile);
        TIFFSetField(t, TIFFTAG_TILELENGTH, f.tile);
        // Tile widths here are multiples of 8, so each tile column starts on a whole byte and a
        // tile row is tile / 8 bytes.
        const std::size_t tile_row = f.tile / 8;
        for (std::uint32_t y = 0; y < kHeight; y += f.tile)
            for (std::uint32_t x = 0; x < kWidth; x += f.tile) {
                Bytes tile(tile_row * f.tile, 0);
                // Parts of edge tiles beyond the picture stay zero.
                for (std::uint32_t r = 0; r < f.tile && y + r < kHeight; ++r)
                    for (std::size_t b = 0; b < tile_row && x / 8 + b < row; ++b)
                        tile[r * tile_row + b] = bits[(y + r) * row + x / 8 + b];
                // TIFFWriteTile returns -1 on error.
                ok &= TIFFWriteTile(t, tile.data(), x, y, 0, 0) >= 0;
            }
    } else {
        // A rows_per_strip of 0 means the whole picture in one strip.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, f.rows_per_strip ? f.rows_per_strip : kHeight);
        for (std::uint32_t y = 0; y < kHeight; ++y)
            ok &= TIFFWriteScanline(t, const_cast<std::uint8_t*>(&bits[y * row]), y, 0) == 1;
    }
    TIFFClose(t);
    return ok;
}

// The DIB's rows from the top, each cut to the picture's bytes with the
// bits past its width cleared.
Bytes dib_rows(HGLOBAL dib) {
    const auto* base = static_cast<const std::uint8_t*>(GlobalLock(dib));
    BITMAPINFOHEADER h;
    std::memcpy(&h, base, sizeof h);
    Bytes rows;
    // Any other bit depth or width gives an empty result, which fails the comparison with the
    // picture.
    if (h.biBitCount == 1 && h.biWidth == static_cast<LONG>(kWidth)) {
        // DIB rows are padded to 4 bytes: 203 pixels give a stride of 28 and 26 bytes of picture.
        const std::size_t stride = (kWidth + 31) / 32 * 4, row = (kWidth + 7) / 8;
        // Pixels follow the header and a colour table of two 4-byte entries.
        const std::uint8_t* pixels = base + sizeof h + 2 * 4;
        // DIB rows are stored bottom-up, so the loop starts at the last row to give rows from the
        // top.
        for (LONG y = h.biHeight - 1; y >= 0; --y) {
            const std::uint8_t* r = pixels + static_cast<std::size_t>(y) * stride;
            rows.insert(rows.end(), r, r + row);
            // Clears the padding bits of the last byte: 203 % 8 = 3 gives 0xFF << 5, keeping the
            // top three bits; a width that is a multiple of 8 gives a shift of 0 and keeps the
            // whole byte.
            rows.back() &= static_cast<std::uint8_t>(0xFF << (8 - kWidth % 8) % 8);
        }
    }
    GlobalUnlock(dib);
    return rows;
}

class FaxTiff : public ::testing::Test {
protected:
    // Each test gets its own scratch directory for the files it writes.
    ScratchDir dir;
};

TEST_F(FaxTiff, EveryCcittFormDecodesToItsBits) {
    const Bytes bits = picture_rows(kWidth, kHeight);
    const FaxFile files[] = {
        {"modified Huffman", COMPRESSION_CCITTRLE},
        {"modified Huffman words", COMPRESSION_CCITTRLEW},
        {"Group 3", COMPRESSION_CCITTFAX3},
        {"Group 3 fill bits", COMPRESSION_CCITTFAX3, GROUP3OPT_FILLBITS},
        {"Group 3 2-D", COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING},
        {"Group 3 2-D fill bits", COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING | GROUP3OPT_FILLBITS},
        {"Group 4", COMPRESSION_CCITTFAX4},
        {"Group 3 fill order 2", COMPRESSION_CCITTFAX3, 0, FILLORDER_LSB2MSB},
        {"Group 4 fill order 2", COMPRESSION_CCITTFAX4, 0, FILLORDER_LSB2MSB},
        {"modified Huffman fill order 2", COMPRESSION_CCITTRLE, 0, FILLORDER_LSB2MSB},
        {"Group 3 2-D strips of 7", COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING, FILLORDER_MSB2LSB,
         7},
        {"Group 4 strips of 10", COMPRESSION_CCITTFAX4, 0, FILLORDER_MSB2LSB, 10},
        {"modified Huffman words strips of 1", COMPRESSION_CCITTRLEW, 0, FILLORDER_MSB2LSB, 1},
        {"Group 4 tiles", COMPRESSION_CCITTFAX4, 0, FILLORDER_MSB2LSB, 0, 32},
        {"Group 3 2-D tiles", COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING, FILLORDER_LSB2MSB, 0,
         48},
    };
    for (const FaxFile& f : files) {
        SCOPED_TRACE(f.name);
        const std::string file = dir.path("fax.tif");
        ASSERT_TRUE(write_fax_tiff(file, f, bits));
        const std::size_t unpacked = mirv::resource_unpack_count();
        const IPRESULT r = ipTif2Dib(file.c_str(), 0, nullptr);
        ASSERT_GT(r, IPE_LAST) << "code " << r;
        // Every CCITT read unpacks the tables exactly once, whatever the form, strips or tiles.
        EXPECT_EQ(mirv::resource_unpack_count(), unpacked + 1);
        EXPECT_EQ(dib_rows(reinterpret_cast<HGLOBAL>(r)), bits);
        GlobalFree(reinterpret_cast<HGLOBAL>(r));
    }
}

TEST_F(FaxTiff, TablesAreUnpackedForEachCcittFileAndForNoOther) {
    const Bytes bits = picture_rows(kWidth, kHeight);
    const std::string g4 = dir.path("g4.tif"), g3 = dir.path("g3.tif"), lzw = dir.path("lzw.tif");
    ASSERT_TRUE(write_fax_tiff(g4, {"", COMPRESSION_CCITTFAX4}, bits));
    ASSERT_TRUE(write_fax_tiff(g3, {"", COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING}, bits));
    ASSERT_TRUE(write_fax_tiff(lzw, {"", COMPRESSION_LZW, 0, FILLORDER_MSB2LSB, 5}, bits));
    struct Step {
        const std::string& file;
        std::size_t unpacks;
    } steps[] = {{g4, 1}, {g3, 2}, {lzw, 2}, {g4, 3}, {lzw, 3}};
    const std::size_t before = mirv::resource_unpack_count();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.file);
        const IPRESULT r = ipTif2Dib(s.file.c_str(), 0, nullptr);
        ASSERT_GT(r, IPE_LAST);
        EXPECT_EQ(dib_rows(reinterpret_cast<HGLOBAL>(r)), bits);
        GlobalFree(reinterpret_cast<HGLOBAL>(r));
        EXPECT_EQ(mirv::resource_unpack_count() - before, s.unpacks);
    }
}

// Coded data that end early or hold no code: the read fails with code 8.
TEST_F(FaxTiff, DamagedCodedDataFailsTheRead) {
    const Bytes bits = picture_rows(kWidth, kHeight);
    struct Case {
        const char* name;
        std::uint16_t compression;
        bool cut;  // else every coded byte is replaced by 0x00 (no code word)
    } cases[] = {{"Group 4 cut", COMPRESSION_CCITTFAX4, true},
                 {"Group 3 2-D cut", COMPRESSION_CCITTFAX3, true},
                 {"modified Huffman cut", COMPRESSION_CCITTRLE, true},
                 {"Group 4 zeros", COMPRESSION_CCITTFAX4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string whole = dir.path("whole.tif"), damaged = dir.path("damaged.tif");
        ASSERT_TRUE(write_fax_tiff(
            whole, {"", c.compression, c.compression == COMPRESSION_CCITTFAX3 ? 1u : 0u}, bits));
        TIFF* in = TIFFOpen(whole.c_str(), "r");
        ASSERT_NE(in, nullptr);
        // With all rows in one strip, strip 0 holds the whole coded picture.
        Bytes coded(static_cast<std::size_t>(TIFFRawStripSize(in, 0)));
        TIFFReadRawStrip(in, 0, coded.data(), static_cast<tmsize_t>(coded.size()));
        TIFFClose(in);
        if (c.cut)
            coded.resize(coded.size() / 2);
        else
            std::fill(coded.begin(), coded.end(), 0);
        TIFF* out = TIFFOpen(damaged.c_str(), "w");
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, kWidth);
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, kHeight);
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(out, TIFFTAG_COMPRESSION, c.compression);
        if (c.compression == COMPRESSION_CCITTFAX3)
            TIFFSetField(out, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_2DENCODING);
        TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, kHeight);
        TIFFWriteRawStrip(out, 0, coded.data(), static_cast<tmsize_t>(coded.size()));
        TIFFClose(out);
        // A cut strip and a strip of zeros both end the read with IPE_EOF rather than returning a
        // picture.
        EXPECT_EQ(ipTif2Dib(damaged.c_str(), 0, nullptr), IPE_EOF);
    }
}

}  // namespace
