// The raw fax page: the byte stream of each coding (EOLs, the
// return-to-control and end-of-block sequences, fill order 2), the
// colour-table rule, deeper DIBs made bilevel, pages decoded back through a
// TIFF wrapper, and refusals and cancelling.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "message_box_recorder.h"
#include "mirv32.h"
#include "test_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr DWORD kNone = 0x20, kLzw = 0x40, kHuffman = 0x60, kGroup3 = 0x80, kGroup4 = 0xA0,
                kPackBits = 0xC0;
const std::string kEol = "000000000001";

// A 40 x 5 picture with black runs of several lengths, as a 1-bit DIB
// with the table (black, white) or (white, black): rows from the top, a
// set bit black.
const Bytes kBlackBits = {0xFF, 0x00, 0x0F, 0xF0, 0x81,  //
                          0x00, 0x00, 0x00, 0x00, 0x00,  //
                          0xAA, 0x55, 0xFF, 0xFF, 0xFF,  //
                          0x18, 0x3C, 0x7E, 0x00, 0x01,  //
                          0x80, 0x00, 0x00, 0x00, 0x00};
constexpr int kWidth = 40, kHeight = 5;

HGLOBAL page_dib(bool black_first) {
    Bytes pixels;
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int i = 0; i < 5; ++i) {
            const std::uint8_t b = kBlackBits[5 * y + i];
            pixels.push_back(black_first ? static_cast<std::uint8_t>(~b) : b);
        }
        pixels.insert(pixels.end(), 3, 0);
    }
    const RGBQUAD black{0, 0, 0, 0}, white{255, 255, 255, 0};
    return make_dib(kWidth, kHeight, 1,
                    black_first ? std::vector{black, white} : std::vector{white, black}, pixels);
}

// The same picture in 8 bits: dark and light grays either side of the middle.
HGLOBAL gray_page_dib() {
    std::vector<RGBQUAD> ramp;
    for (unsigned i = 0; i < 256; ++i) ramp.push_back({BYTE(i), BYTE(i), BYTE(i), 0});
    Bytes pixels;
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back((kBlackBits[5 * y + x / 8] >> (7 - x % 8)) & 1 ? 100 : 160);
    return make_dib(kWidth, kHeight, 8, ramp, pixels);
}

// The bits of a page in the order of transmission: each byte from its
// least significant bit.
std::string transmitted(const Bytes& page) {
    std::string bits;
    for (std::uint8_t b : page)
        for (int i = 0; i < 8; ++i) bits += (b >> i) & 1 ? '1' : '0';
    return bits;
}

std::string without_trailing_zeros(std::string bits) {
    bits.erase(bits.find_last_not_of('0') + 1);
    return bits;
}

// Where each EOL code ends (the bit after its 1).
std::vector<std::size_t> eol_ends(const std::string& bits) {
    std::vector<std::size_t> ends;
    const std::regex eol("0{11,}1");
    for (auto it = std::sregex_iterator(bits.begin(), bits.end(), eol);
         it != std::sregex_iterator(); ++it)
        ends.push_back(static_cast<std::size_t>(it->position() + it->length()));
    return ends;
}

// The picture a page holds, read by the library's TIFF reader (whose CCITT
// decoder is the library's own) from a one-strip TIFF wrapped round it; as
// black bits.
Bytes decoded(const std::string& dir, const Bytes& page, unsigned compression) {
    const std::string file = dir + "/wrapped.tif";
    TIFF* t = TIFFOpen(file.c_str(), "w");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(t, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(t, TIFFTAG_FILLORDER, FILLORDER_LSB2MSB);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, kHeight);
    if (compression == COMPRESSION_CCITTFAX3)
        TIFFSetField(t, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_FILLBITS);
    TIFFWriteRawStrip(t, 0, const_cast<std::uint8_t*>(page.data()),
                      static_cast<tmsize_t>(page.size()));
    TIFFClose(t);
    IPRESULT r = ipTif2Dib(file.c_str(), 0, nullptr);
    if (r <= IPE_LAST) return {};
    Bytes black;
    {
        DibView v(reinterpret_cast<HGLOBAL>(r));
        for (int y = 0; y < kHeight; ++y)
            for (int i = 0; i < 5; ++i) {
                std::uint8_t b = v.row_from_top(y)[i];
                // Entry 0 white (photometric 0): a set bit is black.
                black.push_back(v.colour(0).rgbRed == 255 ? b : static_cast<std::uint8_t>(~b));
            }
    }
    GlobalFree(reinterpret_cast<HGLOBAL>(r));
    return black;
}

class Fax : public ::testing::Test {
protected:
    Bytes page(HGLOBAL dib, DWORD flags) {
        const std::string file = dir.path("page.fax");
        std::filesystem::remove(file);
        EXPECT_EQ(ipDib2Fax(file.c_str(), flags, nullptr, dib), 0);
        return read_file(file);
    }
    ScratchDir dir;
    MessageBoxRecorder boxes;
};

TEST_F(Fax, GroupThreeRowsBeginWithAlignedEolsAndEndWithSix) {
    HGLOBAL dib = page_dib(true);
    const Bytes p = page(dib, kGroup3);
    ASSERT_GE(p.size(), 2u);
    // No header: the first row's EOL, fill bits first.
    EXPECT_EQ(p[0], 0x00);
    EXPECT_EQ(p[1], 0x80);
    const std::string bits = without_trailing_zeros(transmitted(p));
    const std::vector<std::size_t> ends = eol_ends(bits);
    ASSERT_EQ(ends.size(), std::size_t{kHeight} + 6);
    for (int row = 0; row < kHeight; ++row) EXPECT_EQ(ends[row] % 8, 0u) << row;
    std::string rtc;
    for (int i = 0; i < 6; ++i) rtc += kEol;
    EXPECT_EQ(bits.substr(bits.size() - rtc.size()), rtc);
    GlobalFree(dib);
}

TEST_F(Fax, ModifiedHuffmanHasNoEolAndGroupFourEndsWithTwo) {
    HGLOBAL dib = page_dib(true);
    EXPECT_TRUE(eol_ends(transmitted(page(dib, kHuffman))).empty());
    // Without a selector: Group 4, ended by the end-of-block sequence.
    const Bytes g4 = page(dib, 0);
    EXPECT_EQ(g4, page(dib, kGroup4));
    EXPECT_EQ(g4, page(dib, 0xE0));
    const std::string bits = without_trailing_zeros(transmitted(g4));
    EXPECT_EQ(bits.substr(bits.size() - 24), kEol + kEol);
    EXPECT_EQ(eol_ends(bits).size(), 2u);
    GlobalFree(dib);
}

TEST_F(Fax, EitherTableOrderGivesTheSamePage) {
    HGLOBAL black_first = page_dib(true);
    HGLOBAL white_first = page_dib(false);
    for (DWORD flags : {kNone, kHuffman, kGroup3, kGroup4}) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(page(black_first, flags), page(white_first, flags));
    }
    // Uncoded, a set bit is black.
    EXPECT_EQ(page(black_first, kNone).size(), kBlackBits.size());
    GlobalFree(black_first);
    GlobalFree(white_first);
}

TEST_F(Fax, EveryCodingDecodesToThePicture) {
    HGLOBAL dib = page_dib(true);
    struct Case {
        DWORD flags;
        unsigned compression;
    } cases[] = {{kNone, COMPRESSION_NONE},        {kLzw, COMPRESSION_LZW},
                 {kHuffman, COMPRESSION_CCITTRLE}, {kGroup3, COMPRESSION_CCITTFAX3},
                 {kGroup4, COMPRESSION_CCITTFAX4}, {kPackBits, COMPRESSION_PACKBITS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(decoded(dir.path(""), page(dib, c.flags), c.compression), kBlackBits);
    }
    GlobalFree(dib);
}

TEST_F(Fax, DeeperPicturesAreMadeBilevel) {
    HGLOBAL bilevel = page_dib(false);
    HGLOBAL gray = gray_page_dib();
    // The same picture in 24 bits.
    Bytes pixels;
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = 0; x < kWidth; ++x) {
            const bool black = (kBlackBits[5 * y + x / 8] >> (7 - x % 8)) & 1;
            // Dark blue and light yellow: luminance below and above the middle.
            if (black)
                pixels.insert(pixels.end(), {200, 40, 40});
            else
                pixels.insert(pixels.end(), {40, 220, 220});
        }
    HGLOBAL colour = make_dib(kWidth, kHeight, 24, {}, pixels);
    for (DWORD flags : {kNone, kGroup4}) {
        EXPECT_EQ(page(gray, flags), page(bilevel, flags));
        EXPECT_EQ(page(colour, flags), page(bilevel, flags));
    }
    for (HGLOBAL d : {bilevel, gray, colour}) GlobalFree(d);
}

int g_steps = 0;
int cancel_at_third() { return ++g_steps == 3 ? 0 : 1; }

TEST_F(Fax, RefusalsAndCancelling) {
    HGLOBAL dib = page_dib(true);
    EXPECT_EQ(ipDib2Fax(dir.path("no/such/folder.fax").c_str(), 0, nullptr, dib), IPE_OPEN);
    EXPECT_EQ(ipDib2Fax(nullptr, 0, nullptr, dib), IPE_OPEN);
    // A cancelled export returns 0 and leaves the old file as it was.
    const std::string file = dir.write("old.fax", {'o', 'l', 'd'});
    g_steps = 0;
    EXPECT_EQ(ipDib2Fax(file.c_str(), 0, cancel_at_third, dib), 0);
    EXPECT_EQ(g_steps, 3);
    EXPECT_EQ(read_file(file), (Bytes{'o', 'l', 'd'}));
    auto entries = std::filesystem::directory_iterator(dir.path(""));
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
    g_steps = 10;
    EXPECT_EQ(ipDib2Fax(file.c_str(), 0, cancel_at_third, dib), 0);
    EXPECT_EQ(g_steps, 10 + kHeight);
    EXPECT_NE(read_file(file), (Bytes{'o', 'l', 'd'}));
    GlobalFree(dib);
}

}  // namespace
