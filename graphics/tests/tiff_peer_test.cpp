// TIFF files made by libtiff's tiffcp, netpbm's pnmtotiff and ImageMagick
// decode to the pixels tifftopnm gives for them (netpbm's decoder is the
// reference: it is an independent row converter, where ImageMagick's and
// our RGBA path share libtiff's); our files are read by tiffinfo and
// tiffdump with the tags we write and by tifftopnm to the pixels of their
// DIB; raw fax pages are decoded by fax2tiff back to their picture.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mirv32.h"
#include "peer_tools.h"
#include "test_files.h"

namespace {

// What tifftopnm makes of a file, samples scaled to 8 bits.
peer::Picture tifftopnm(const std::string& file, const std::string& out) {
    // tifftopnm keeps the file's own maxval, and pamdepth 255 rescales every sample to 8 bits so
    // the result compares byte for byte with our DIBs. A failed pipeline, or a stream with other
    // than exactly one picture, gives an empty picture, whose zero width the tests check.
    if (peer::run("tifftopnm " + file + " | pamdepth 255 > " + out) != 0) return {};
    std::vector<peer::Picture> pictures = peer::read_pnm_stream(out);
    return pictures.size() == 1 ? pictures[0] : peer::Picture{};
}

// What ImageMagick makes of a file: the reference for YCbCr files, which
// tifftopnm does not read.
peer::Picture magick(const std::string& file, const std::string& out) {
    // -depth 8 makes ImageMagick write 8-bit PPM samples, the same scale as the tifftopnm path.
    if (peer::run("convert " + file + " -depth 8 ppm:" + out) != 0) return {};
    std::vector<peer::Picture> pictures = peer::read_pnm_stream(out);
    return pictures.size() == 1 ? pictures[0] : peer::Picture{};
}

// How a case's pixels are compared: with tifftopnm's, ImageMagick's, or
// tifftopnm's with 4-bit gray levels on our ramp of steps of 16 (0 to
// 240) instead of netpbm's 17 (0 to 255).
enum class Reference { tifftopnm, magick, tifftopnm_ramp16 };

// The ramp case maps netpbm's 4-bit levels k * 17 to ours at k * 16: 255 / 17 * 16 = 240 and 34 /
// 17 * 16 = 32. The division is integer, so any value between levels falls to the lower one.
peer::Picture reference_of(Reference r, const std::string& file, const std::string& out) {
    if (r == Reference::magick) return magick(file, out);
    peer::Picture p = tifftopnm(file, out);
    if (r == Reference::tifftopnm_ramp16)
        for (std::uint8_t& v : p.rgb) v = static_cast<std::uint8_t>(v / 17 * 16);
    return p;
}

// Largest absolute difference between any two samples. Pictures of different sizes give 256, more
// than any sample difference can be, so they fail every tolerance.
int largest_difference(const peer::Picture& a, const peer::Picture& b) {
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) return 256;
    int most = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        most = std::max(most, std::abs(int{a.rgb[i]} - int{b.rgb[i]}));
    return most;
}

// Standard output of a command, captured through a file. It is empty when the command fails, so a
// search in it fails rather than matching text left by an earlier command.
std::string output_of(const std::string& command, const std::string& file) {
    if (peer::run(command + " > " + file) != 0) return {};
    const std::vector<std::uint8_t> b = read_file(file);
    return std::string(b.begin(), b.end());
}

class TiffPeer : public ::testing::Test {
protected:
    // A missing tool skips the test rather than failing it. The fixed plasma seed makes the source
    // picture the same on every run, so the tolerances and expected tiffinfo lines keep holding.
    void SetUp() override {
        for (const char* tool :
             {"convert", "tiffcp", "tiffinfo", "tiffdump", "fax2tiff", "tifftopnm", "pnmtotiff",
              "pamdepth", "pnmquant", "pgmtopbm", "pnmcut"})
            if (!peer::have(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        // Smooth colour with a hard black line, of an odd size so that rows
        // of every depth end inside a byte and tiles are clipped.
        ASSERT_EQ(peer::run("convert -size 37x23 -seed 7 plasma:fractal -fill black "
                            "-draw 'line 0,22 36,0' -depth 8 ppm:" +
                            dir.path("src.ppm")),
                  0);
    }
    // Path of the picture SetUp makes; every case derives its files from it.
    std::string src() const { return dir.path("src.ppm"); }
    // A fresh scratch folder for each test; the cases write and overwrite fixed names in it.
    ScratchDir dir;
};

TEST_F(TiffPeer, PeerFilesDecodeAsTifftopnmDecodesThem) {
    // The prefix ends in &&, so the peer step runs only when base.tif was made.
    const std::string rgb = "pnmtotiff -truecolor " + src() + " > base.tif && ";
    const std::string gray = "ppmtopgm " + src();
    const std::string bilevel = gray + " | pgmtopbm -threshold";
    // A Group 4 base for tiffcp to recode, so all the tiffcp fax variants start from the same
    // bilevel picture.
    const std::string g4_base = bilevel + " | pnmtotiff -g4 > base.tif && ";
    // One peer-made file: the command, a tiffinfo line showing the peer wrote the intended
    // variant, the largest sample difference allowed (2 for the JPEG cases, 1 for CMYK and 16
    // bits), and the decoder the pixels are compared with.
    struct Case {
        const char* name;
        std::string command;   // run in the scratch folder, writes t.tif
        const char* tiffinfo;  // a line of tiffinfo's that says what the peer wrote
        int tolerance;
        Reference reference = Reference::tifftopnm;
    } cases[] = {
        {"tiffcp none", rgb + "tiffcp -c none base.tif t.tif", "Compression Scheme: None", 0},
        {"tiffcp LZW", rgb + "tiffcp -c lzw base.tif t.tif", "Compression Scheme: LZW", 0},
        {"tiffcp PackBits", rgb + "tiffcp -c packbits base.tif t.tif",
         "Compression Scheme: PackBits", 0},
        {"tiffcp Deflate", rgb + "tiffcp -c zip base.tif t.tif", "Compression Scheme: AdobeDeflate",
         0},
        {"tiffcp separate", rgb + "tiffcp -p separate base.tif t.tif",
         "Planar Configuration: separate", 0},
        {"tiffcp tiled", rgb + "tiffcp -t -w 16 -l 16 base.tif t.tif", "Tile Width: 16", 0},
        {"tiffcp tiled separate", rgb + "tiffcp -t -w 16 -l 16 -p separate -c lzw base.tif t.tif",
         "Planar Configuration: separate", 0},
        {"tiffcp JPEG YCbCr", rgb + "tiffcp -c jpeg:90 base.tif t.tif", "YCbCr", 2,
         Reference::magick},
        {"tiffcp JPEG RGB", rgb + "tiffcp -c jpeg:r:90 base.tif t.tif", "Compression Scheme: JPEG",
         2},
        {"gray 8", gray + " | pnmtotiff -lzw > t.tif", "min-is-black", 0},
        {"gray 8 white is zero", gray + " | pnmtotiff -miniswhite > t.tif", "min-is-white", 0},
        {"gray 4", gray + " | pnmdepth 15 | pnmtotiff > t.tif", "Bits/Sample: 4", 0,
         Reference::tifftopnm_ramp16},
        {"palette 4", "convert " + src() + " -colors 16 -type Palette -depth 4 t.tif",
         "Bits/Sample: 4", 0},
        {"palette 8", "pnmquant 200 " + src() + " | pnmtotiff -packbits > t.tif", "palette color",
         0},
        {"bilevel Group 3", bilevel + " | pnmtotiff -g3 > t.tif", "CCITT Group 3", 0},
        {"bilevel Group 3 2-D", bilevel + " | pnmtotiff -g3 -2d -fill > t.tif", "CCITT Group 3", 0},
        {"bilevel Group 4", bilevel + " | pnmtotiff -g4 > t.tif", "CCITT Group 4", 0},
        {"bilevel Group 3 fill bits", g4_base + "tiffcp -c g3:fill base.tif t.tif", "CCITT Group 3",
         0},
        {"bilevel Group 3 2-D fill order 2 strips",
         g4_base + "tiffcp -c g3:2d:fill -f lsb2msb -r 5 base.tif t.tif", "FillOrder: lsb-to-msb",
         0},
        {"bilevel Group 4 fill order 2", g4_base + "tiffcp -c g4 -f lsb2msb base.tif t.tif",
         "FillOrder: lsb-to-msb", 0},
        {"bilevel Group 4 strips", g4_base + "tiffcp -c g4 -r 4 base.tif t.tif", "Rows/Strip: 4",
         0},
        {"bilevel Group 4 tiled", g4_base + "tiffcp -c g4 -t -w 16 -l 16 base.tif t.tif",
         "Tile Width: 16", 0},
        {"bilevel white is zero", bilevel + " | pnmtotiff -miniswhite > t.tif", "min-is-white", 0},
        {"bilevel black is zero", bilevel + " | pnmtotiff -minisblack > t.tif", "min-is-black", 0},
        {"ImageMagick LZW", "convert " + src() + " -compress lzw t.tif", "LZW", 0},
        {"ImageMagick CMYK", "convert " + src() + " -colorspace CMYK t.tif", "separated", 1},
        {"ImageMagick 16 bits", "convert " + src() + " -depth 16 t.tif", "Bits/Sample: 16", 1},
        {"ImageMagick RGBA",
         "convert " + src() + " -alpha opaque -define tiff:alpha=unassociated t.tif",
         "Extra Samples: 1<unassoc-alpha>", 0},
        {"ImageMagick tiled", "convert " + src() + " -define tiff:tile-geometry=16x16 t.tif",
         "Tile Width: 16", 0},
        {"ImageMagick separate", "convert " + src() + " -interlace plane t.tif", "separate", 0},
        {"ImageMagick Group 4", "convert " + src() + " -monochrome -compress group4 t.tif",
         "CCITT Group 4", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tif = dir.path("t.tif");
        // Removing t.tif first stops a file left by the previous case from being checked when this
        // command writes nothing.
        std::filesystem::remove(tif);
        // The commands use relative names, so they run inside the scratch folder.
        ASSERT_EQ(peer::run("cd " + dir.path("") + " && " + c.command), 0);
        // The tiffinfo line catches a peer that ignored an option, which would otherwise make the
        // pixel check test a different variant.
        EXPECT_NE(output_of("tiffinfo " + tif, dir.path("info.txt")).find(c.tiffinfo),
                  std::string::npos);
        peer::Picture reference = reference_of(c.reference, tif, dir.path("ref.pnm"));
        // An empty reference means the peer could not decode the file; the size check below then
        // gives 256 and fails as well.
        EXPECT_GT(reference.width, 0) << "the peer could not read " << tif;
        // Our decoder's DIB is turned into the same 8-bit RGB layout and compared with the
        // reference within the case's tolerance.
        EXPECT_LE(
            largest_difference(peer::picture_of(ipTif2Dib(tif.c_str(), 0, nullptr)), reference),
            c.tolerance);
    }
}

TEST_F(TiffPeer, OurFilesAreReadByThePeers) {
    // Thresholded gray written as a 1-bit TIFF; several cases recode it with different flags.
    const std::string bilevel = "ppmtopgm " + src() + " | pgmtopbm -threshold | pnmtotiff";
    // A picture made by a netpbm pipeline, read into a DIB, written by ipDib2Tif with the flags,
    // and the tiffinfo lines the result must show. The strip sizes follow 32767 / row bytes: 37
    // RGB pixels are 111 bytes, giving 295 rows, and 5-byte bilevel rows give 6553 for Group 4.
    // Group 3 writes all 23 rows as one strip.
    struct Case {
        const char* name;
        std::string source;  // a TIFF (or, from ppmtobmp, a BMP) file the DIB is read from
        DWORD flags;
        std::vector<const char*> tiffinfo;  // lines tiffinfo must show
    } cases[] = {
        {"RGB",
         "pnmtotiff -truecolor " + src(),
         0,
         {"Image Width: 37 Image Length: 23", "Bits/Sample: 8", "Samples/Pixel: 3",
          "Compression Scheme: None", "Photometric Interpretation: RGB color", "Rows/Strip: 295"}},
        {"RGB LZW", "pnmtotiff -truecolor " + src(), IP_OPTIONS, {"Compression Scheme: LZW"}},
        {"palette 8",
         "pnmquant 200 " + src() + " | pnmtotiff",
         0,
         {"Bits/Sample: 8", "palette color", "Color Map: (present)"}},
        {"palette 4 PackBits",
         "pnmquant 16 " + src() + " | ppmtobmp -bpp 4",
         0xC0,
         {"Bits/Sample: 4", "PackBits", "palette color"}},
        {"gray LZW",
         "ppmtopgm " + src() + " | pnmtotiff",
         0x240,
         {"Compression Scheme: LZW", "min-is-black"}},
        {"bilevel PackBits", bilevel, IP_OPTIONS, {"PackBits", "Bits/Sample: 1"}},
        {"bilevel modified Huffman", bilevel, 0x60, {"Compression Scheme: CCITT RLE"}},
        {"bilevel Group 3",
         bilevel,
         0x80,
         {"CCITT Group 3", "FillOrder: lsb-to-msb", "Rows/Strip: 23",
          "Group 3 Options: (0 = 0x0)"}},
        {"bilevel Group 4", bilevel, 0xA0, {"CCITT Group 4", "Rows/Strip: 6553"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = dir.path("s.tif"), tif = dir.path("ours.tif");
        ASSERT_EQ(peer::run(c.source + " > " + source), 0);
        auto read_source = [&] {
            // Every case's file is named s.tif, so the command text, not the extension, decides
            // which importer reads it.
            const bool bmp = c.source.find("ppmtobmp") != std::string::npos;
            return bmp ? ipBmp2Dib(source.c_str(), 0, nullptr)
                       : ipTif2Dib(source.c_str(), 0, nullptr);
        };
        IPRESULT read = read_source();
        // Results above IPE_LAST are DIB handles, not error codes.
        ASSERT_GT(read, IPE_LAST);
        HGLOBAL dib = reinterpret_cast<HGLOBAL>(read);
        ASSERT_EQ(ipDib2Tif(tif.c_str(), c.flags, nullptr, dib), 0);
        const std::string info = output_of("tiffinfo " + tif, dir.path("info.txt"));
        for (const char* line : c.tiffinfo)
            EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
        const std::string dump = output_of("tiffdump " + tif, dir.path("dump.txt"));
        // tiffdump lists the raw tags, showing that every written file carries the size,
        // resolution and strip tags whatever its coding.
        for (const char* tag : {"ImageWidth (256)", "XResolution (282)", "RowsPerStrip (278)"})
            EXPECT_NE(dump.find(tag), std::string::npos) << tag;
        // tifftopnm's decoding of our file must equal our own reading of the source exactly, so
        // the pixels that were read in are the pixels written out.
        EXPECT_EQ(tifftopnm(tif, dir.path("ref.pnm")), peer::picture_of(read_source()));
        GlobalFree(dib);
    }
}

// Raw pages decoded by fax2tiff (Group 3 with byte-aligned EOLs and Group
// 4); a modified Huffman page, which has no EOLs that fax2tiff could find
// rows by, is wrapped into a TIFF for tifftopnm. fax2tiff reads the
// end-of-page sequences as further rows: they must be white.
TEST_F(TiffPeer, FaxPagesDecodeBackToTheirPicture) {
    // The page is made once: the thresholded source as PBM, which is the pixel reference, and as a
    // TIFF, which gives the DIB every case writes from.
    const std::string pbm = dir.path("page.pbm"), source = dir.path("page.tif");
    ASSERT_EQ(peer::run("ppmtopgm " + src() + " | pgmtopbm -threshold > " + pbm + " && pnmtotiff " +
                        pbm + " > " + source),
              0);
    const peer::Picture expected = peer::read_pnm(pbm);
    IPRESULT read = ipTif2Dib(source.c_str(), 0, nullptr);
    ASSERT_GT(read, IPE_LAST);
    HGLOBAL dib = reinterpret_cast<HGLOBAL>(read);
    // ipDib2Fax flags and the fax2tiff options that decode the page; flags 0 give a page that
    // fax2tiff decodes with -4, just as the Group 4 flags do.
    struct Case {
        const char* name;
        DWORD flags;
        const char* fax2tiff;  // options; none: wrapped for tifftopnm
    } cases[] = {{"Group 3", 0x80, "-3 -1 -A"},
                 {"Group 4", 0xA0, "-4"},
                 {"default", 0, "-4"},
                 {"modified Huffman", 0x60, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string page = dir.path("page.fax"), decoded = dir.path("decoded.tif");
        // Writes the raw coded page, with no TIFF around it.
        ASSERT_EQ(ipDib2Fax(page.c_str(), c.flags, nullptr, dib), 0);
        if (c.fax2tiff) {
            // -X 37 gives fax2tiff the page width, which a raw page does not carry.
            ASSERT_EQ(peer::run("fax2tiff -X 37 " + std::string(c.fax2tiff) + " -o " + decoded +
                                " " + page),
                      0);
        } else {
            // The modified Huffman page becomes the one raw strip of a TIFF that declares the 37 x
            // 23 size, CCITT RLE coding, white-is-zero and least-significant-bit-first fill order,
            // so tifftopnm decodes its bytes as written.
            const std::vector<std::uint8_t> bytes = read_file(page);
            TIFF* t = TIFFOpen(decoded.c_str(), "w");
            TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 37);
            TIFFSetField(t, TIFFTAG_IMAGELENGTH, 23);
            TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
            TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTRLE);
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
            TIFFSetField(t, TIFFTAG_FILLORDER, FILLORDER_LSB2MSB);
            TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 23);
            TIFFWriteRawStrip(t, 0, const_cast<std::uint8_t*>(bytes.data()),
                              static_cast<tmsize_t>(bytes.size()));
            TIFFClose(t);
        }
        peer::Picture got = tifftopnm(decoded, dir.path("ref.pnm"));
        // fax2tiff may return more rows than the picture has; the first rows must match it, and
        // the width must be the same.
        ASSERT_GE(got.height, expected.height);
        EXPECT_EQ(got.width, expected.width);
        // The expected picture's bytes cover exactly its rows; everything after them in the
        // decoded picture is extra rows.
        const std::size_t picture_bytes = expected.rgb.size();
        EXPECT_TRUE(std::equal(expected.rgb.begin(), expected.rgb.end(), got.rgb.begin()));
        // The extra rows, decoded from the end-of-page sequences, must be all white (255).
        EXPECT_TRUE(std::all_of(got.rgb.begin() + static_cast<std::ptrdiff_t>(picture_bytes),
                                got.rgb.end(), [](std::uint8_t v) { return v == 255; }));
    }
    GlobalFree(dib);
}

}  // namespace
