// The mirv command end to end.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <tiffio.h>

#include "test_files.h"

namespace {

struct Outcome {
    int status;
    std::string out;
};

// Runs the command, with `environment` (NAME=value ...) added to its own.
Outcome mirv(const std::string& args, const std::string& environment = "") {
    // The child runs through the shell: `env` adds the extra variables for this run only, and
    // `2>&1` merges standard error into `out` so error texts can be searched there. Names holding
    // ';' or backslashes must be single-quoted by the caller.
    std::string command =
        "env " + environment + " " + std::string(MIRV_PROGRAM) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buf[256];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    // pclose waits for the child and yields its wait status.
    int status = pclose(pipe);
    // A child killed by a signal maps to -1, which never equals an expected exit code.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Exit code 2 marks usage errors: no command, an unknown command, the wrong number of names, an
// option lacking its value, an unknown type name, the render size 0x3, an unknown option, and an
// output name whose extension names no type.
TEST(MirvCommand, UsageErrorsExitTwo) {
    for (const char* args :
         {"", "frobnicate", "info", "info a b", "convert a", "convert a b.bmp --type",
          "convert a b.bmp --type XYZ", "convert a b.bmp --render 0x3", "convert a b.bmp --bogus",
          "convert a b.noext"})
        EXPECT_EQ(mirv(args).status, 2) << args;
    // --help is not a usage error: it exits 0 and prints the convert synopsis.
    Outcome help = mirv("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("mirv convert IN OUT"), std::string::npos);
}

TEST(MirvCommand, InfoDescribesABitmap) {
    ScratchDir dir;
    Outcome r = mirv(dir.write("a.bmp", two_by_two_bmp()));
    // info prints type, size, depth and the resolution pair as stored in the bitmap header.
    r = mirv("info " + dir.path("a.bmp"));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("type: BMP"), std::string::npos);
    EXPECT_NE(r.out.find("size: 2 x 2"), std::string::npos);
    EXPECT_NE(r.out.find("depth: 24 bits"), std::string::npos);
    EXPECT_NE(r.out.find("2835 x 2835"), std::string::npos);
}

TEST(MirvCommand, BackslashSeparatedNamesWorkAsWithCorax) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path("d"));
    dir.write("d/PICTURE.BMP", two_by_two_bmp());
    // popen's child inherits the working directory, so the names are resolved relative to the
    // scratch directory. It is restored before any check runs.
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path(""));
    // The single quotes keep the shell from consuming the backslash, so mirv itself receives
    // `d\PICTURE.BMP` and must resolve it to d/PICTURE.BMP.
    Outcome info = mirv("info 'd\\PICTURE.BMP'");
    Outcome convert = mirv("convert 'd\\PICTURE.BMP' 'd\\COPY.BMP'");
    std::filesystem::current_path(old);
    EXPECT_EQ(info.status, 0) << info.out;
    EXPECT_NE(info.out.find("size: 2 x 2"), std::string::npos) << info.out;
    EXPECT_EQ(convert.status, 0) << convert.out;
    EXPECT_EQ(read_file(dir.path("d/COPY.BMP")).size(),
              read_file(dir.path("d/PICTURE.BMP")).size());
    // The copy lands inside d/, not as one file whose name contains a backslash.
    EXPECT_FALSE(std::filesystem::exists(dir.path("d\\COPY.BMP")));
}

TEST(MirvCommand, ErrorsPrintTheErrorTextAndExitOne) {
    ScratchDir dir;
    // Run-time failures exit 1 and print the library's error text unchanged.
    Outcome r = mirv("info " + dir.path("missing.bmp"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Datei ist nicht vorhanden oder keine .BMP bzw. .DIB-Datei"),
              std::string::npos);
    // Four arbitrary bytes are not a metafile, so reading fails with the WMF error text.
    dir.write("bad.wmf", {1, 2, 3, 4});
    r = mirv("convert " + dir.path("bad.wmf") + " " + dir.path("o.bmp") + " --render 10x10");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Datei ist keine Windows .WMF - Datei"), std::string::npos);
}

TEST(MirvCommand, ConvertsBetweenBmpAndWmf) {
    ScratchDir dir;
    std::string in = dir.write("a.bmp", two_by_two_bmp());
    // A BMP-to-BMP conversion must keep the pixel colours and the file size.
    ASSERT_EQ(mirv("convert " + in + " " + dir.path("b.bmp")).status, 0);
    // mirv_test_dib reads the written file back as a DIB handle, which the test frees with
    // GlobalFree.
    HGLOBAL copy = mirv_test_dib(dir.path("b.bmp"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(DibView(copy).rgb(1, 0), 0xFFFF00u);
    EXPECT_EQ(read_file(dir.path("b.bmp")).size(), read_file(in).size());
    GlobalFree(copy);
    // For BMP to WMF, info on the metafile reports its box as the bitmap's 2 x 2 pixel extent.
    ASSERT_EQ(mirv("convert " + in + " " + dir.path("c.wmf")).status, 0);
    Outcome info = mirv("info " + dir.path("c.wmf"));
    EXPECT_NE(info.out.find("box: 0 0 2 2"), std::string::npos) << info.out;
    // "d.out" has no known extension, so --type BMP chooses the writer. --render 2x2 renders at
    // the bitmap's own size, so single pixels can be compared with the source.
    ASSERT_EQ(
        mirv("convert " + dir.path("c.wmf") + " " + dir.path("d.out") + " --type BMP --render 2x2")
            .status,
        0);
    HGLOBAL back = mirv_test_dib(dir.path("d.out"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(DibView(back).rgb(0, 1), 0xFF0000u);
    EXPECT_EQ(DibView(back).rgb(1, 0), 0xFFFF00u);
    GlobalFree(back);
}

// Raster work loads no Qt library (the dynamic loader lists what it
// loads); a metafile brings Qt in, which shows that the listing sees it.
TEST(MirvCommand, RasterWorkLoadsNoQt) {
    ScratchDir dir;
    std::string bmp = dir.write("a.bmp", two_by_two_bmp());
    // loads_qt is whether Qt libraries must appear in the loader trace. The WMF case expects them,
    // which proves the trace would show Qt if raster work loaded it.
    struct Case {
        std::string args;
        bool loads_qt;
    } cases[] = {
        {"info " + bmp, false},
        {"convert " + bmp + " " + dir.path("b.png"), false},
        {"convert " + dir.path("b.png") + " " + dir.path("c.bmp"), false},
        {"convert " + dir.path("b.png") + " " + dir.path("d.jpg"), false},
        {"convert " + bmp + " " + dir.path("e.wmf"), true},
    };
    for (const Case& c : cases) {
        // LD_DEBUG=libs makes the glibc dynamic loader report each library it loads on standard
        // error, which the 2>&1 merge puts into out.
        Outcome r = mirv(c.args, "LD_DEBUG=libs");
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_EQ(r.out.find("libQt6Widgets") != std::string::npos, c.loads_qt) << c.args;
        EXPECT_EQ(r.out.find("libQt6Core") != std::string::npos, c.loads_qt) << c.args;
    }
}

// A picture through PNG and back: both directions of the command.
TEST(MirvCommand, ConvertsToPngAndBack) {
    ScratchDir dir;
    std::string in = dir.write("a.bmp", two_by_two_bmp());
    ASSERT_EQ(mirv("convert " + in + " " + dir.path("b.png")).status, 0);
    Outcome info = mirv("info " + dir.path("b.png"));
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("type: PNG"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("size: 2 x 2"), std::string::npos) << info.out;
    ASSERT_EQ(mirv("convert " + dir.path("b.png") + " " + dir.path("c.bmp")).status, 0);
    HGLOBAL back = mirv_test_dib(dir.path("c.bmp"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(DibView(back).rgb(0, 1), 0xFF0000u);
    EXPECT_EQ(DibView(back).rgb(1, 0), 0xFFFF00u);
    GlobalFree(back);
    // A damaged PNG says so.
    std::string bad = dir.write("bad.png", {0x89, 'P', 'N', 'G'});
    Outcome r = mirv("convert " + bad + " " + dir.path("d.bmp"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("keine gültige PNG-Datei"), std::string::npos) << r.out;
}

// No writer for the output type: exit 1 with a message, before anything is
// read, and an old output file of the name stays as it was.
TEST(MirvCommand, ConvertToATypeWithoutWriterFails) {
    ScratchDir dir;
    std::string in = dir.write("a.bmp", two_by_two_bmp());
    struct Case {
        const char* out;
        const char* options;
        const char* says;
    } cases[] = {
        {"o.gif", "", "cannot write GIF pictures"},
        {"o.pcx", "", "cannot write PCX pictures"},
        {"o.dxf", "", "cannot write DXF pictures"},
        {"o.bmp", "--type GIF", "cannot write GIF pictures"},
        {"o.bmp", "--type 999", "unknown picture type 999"},
        {"o.bmp", "--type 3", "unknown picture type 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.out) + " " + c.options);
        // An existing file of the output name is created first. After the failed run it must still
        // hold "old", so the writer check happens before the output is opened.
        std::string out = dir.write(c.out, {'o', 'l', 'd'});
        Outcome r = mirv("convert " + in + " " + out + " " + c.options);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_EQ(read_file(out), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    }
}

// --type (info) and --in-type (convert) read a file whose name has no or
// a wrong extension; a name holding ';' is that file, not a type name.
TEST(MirvCommand, InputTypeGivenAndNamesWithSemicolons) {
    ScratchDir dir;
    dir.write("noext", two_by_two_bmp());
    dir.write("wrong.gif", two_by_two_bmp());
    dir.write("a;b.pcx", two_by_two_bmp());
    dir.write("x;y.bmp", two_by_two_bmp());
    // Names holding ';' are wrapped in single quotes so the shell does not split the command
    // there.
    const std::string q = "'";
    Outcome r = mirv("info " + dir.path("noext") + " --type BMP");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("size: 2 x 2"), std::string::npos) << r.out;
    // A numeric --type may precede the name and overrides the .gif extension; the read succeeds on
    // the bitmap content.
    r = mirv("info --type 4 " + dir.path("wrong.gif"));
    EXPECT_EQ(r.status, 0) << r.out;
    // With --type, the whole name "a;b.pcx" is the file to read; the part after ';' is not taken
    // as a type.
    r = mirv("info " + q + dir.path("a;b.pcx") + q + " --type BMP");
    EXPECT_EQ(r.status, 0) << r.out;
    // Without --type, the .bmp extension at the end of "x;y.bmp" decides the type.
    r = mirv("info " + q + dir.path("x;y.bmp") + q);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("type: BMP"), std::string::npos) << r.out;
    r = mirv("convert " + dir.path("noext") + " " + dir.path("o.bmp") + " --in-type BMP");
    EXPECT_EQ(r.status, 0) << r.out;
    // --in-type does for convert what --type does for info; the copy matches the source's size.
    EXPECT_EQ(read_file(dir.path("o.bmp")).size(), two_by_two_bmp().size());
}

TEST(MirvCommand, InputsOfUnknownOrUnreadableTypeSaySo) {
    ScratchDir dir;
    dir.write("noext", two_by_two_bmp());
    struct Case {
        std::string args;
        const char* says;
    } cases[] = {
        {"info " + dir.path("noext"), "unknown picture type of"},
        {"convert " + dir.path("noext") + " " + dir.path("o.bmp"), "unknown picture type of"},
        {"info " + dir.path("noext") + " --type 999", "unknown picture type 999"},
        // Filter pictures are read only through an installed filter.
        {"info " + dir.path("noext") + " --type 64", "cannot read FLT pictures"},
    };
    for (const Case& c : cases) {
        Outcome r = mirv(c.args);
        // Each case exits 1, a run-time error, rather than 2, and the output must not contain the
        // text Parameterkombination.
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Parameterkombination"), std::string::npos) << r.out;
    }
}

}  // namespace

namespace {

// The first quantisation table's first entry, which grows as the quality
// falls: 16 · scale / 100 for the IJG scaling of the standard table.
int first_quantiser(const std::vector<std::uint8_t>& f) {
    // Scans from index 2, past the SOI marker, for the DQT marker FF DB. Bytes i+2 and i+3 hold
    // the segment length. The high nibble of byte i+4 selects 16-bit big-endian entries (i+5, i+6)
    // instead of one 8-bit entry at i+5. The bound i + 6 < size keeps all three bytes readable.
    // Worked example: quality 75 gives scale 50, so (16·50+50)/100 = 8.
    for (std::size_t i = 2; i + 6 < f.size(); ++i)
        if (f[i] == 0xFF && f[i + 1] == 0xDB)
            return (f[i + 4] >> 4) ? (f[i + 5] << 8) | f[i + 6] : f[i + 5];
    // -1 when the file holds no quantisation table.
    return -1;
}

TEST(MirvCommand, JpegQualityAndFullColourOptions) {
    ScratchDir dir;
    BmpBuilder b;
    b.width = 8;
    b.height = 8;
    for (int i = 0; i < 64; ++i) b.pixels.insert(b.pixels.end(), {10, std::uint8_t(4 * i), 200});
    std::string bmp = dir.write("a.bmp", b.build());
    struct Case {
        const char* option;
        // Worked example: --quality 10 is computed as quality 9, so scale = 5000/9 = 555 and
        // (16·555+50)/100 = 89.
        int quantiser;  // (16 · scale + 50) / 100 of quality 9, 19, 39, 59, 79 and 75
    } cases[] = {{"--quality 10", 89}, {"--quality 20", 42}, {"--quality 40", 20},
                 {"--quality 60", 13}, {"--quality 80", 7},  {"", 8}};
    // Each case overwrites q.jpg. The last case, with default quality, leaves the file that the
    // colour-depth checks below decode.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        std::string jpeg = dir.path("q.jpg");
        Outcome r = mirv("convert " + bmp + " " + jpeg + " " + c.option);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(first_quantiser(read_file(jpeg)), c.quantiser);
    }
    // 30, a missing value, and "8O" with a letter O are all refused as usage errors.
    for (const char* bad : {"--quality 30", "--quality", "--quality 8O"})
        EXPECT_EQ(mirv("convert " + bmp + " " + dir.path("x.jpg") + " " + bad).status, 2) << bad;

    std::string jpeg = dir.path("q.jpg");
    // A decoded JPEG comes out at 8 bits per pixel unless --full-colour asks for 24.
    EXPECT_EQ(mirv("convert " + jpeg + " " + dir.path("q8.bmp")).status, 0);
    EXPECT_NE(mirv("info " + dir.path("q8.bmp")).out.find("depth: 8 bits"), std::string::npos);
    EXPECT_EQ(mirv("convert " + jpeg + " " + dir.path("q24.bmp") + " --full-colour").status, 0);
    EXPECT_NE(mirv("info " + dir.path("q24.bmp")).out.find("depth: 24 bits"), std::string::npos);
}

// --compression sets the TIFF writer's coding (and a fax page's); an
// output of type FAX is a raw fax page.
TEST(MirvCommand, TiffCompressionAndFaxPages) {
    ScratchDir dir;
    BmpBuilder b;
    b.width = 16;
    b.height = 2;
    b.bits = 1;
    // Two table entries, black then white, each in blue-green-red-reserved order.
    b.table = {0, 0, 0, 0, 255, 255, 255, 0};
    // 16 one-bit pixels take 2 bytes per row, padded to 4, so each row is two pattern bytes and
    // two zeros.
    b.pixels = {0xF0, 0x0F, 0, 0, 0xAA, 0x55, 0, 0};
    const std::string bilevel = dir.write("bw.bmp", b.build());
    const std::string colour = dir.write("c.bmp", two_by_two_bmp());
    struct Case {
        const std::string& in;
        const char* option;
        std::uint16_t compression;
    } cases[] = {{colour, "", COMPRESSION_NONE},
                 {colour, "--compression auto", COMPRESSION_LZW},
                 {colour, "--compression LZW", COMPRESSION_LZW},
                 {colour, "--compression packbits", COMPRESSION_PACKBITS},
                 {bilevel, "--compression auto", COMPRESSION_PACKBITS},
                 {bilevel, "--compression none", COMPRESSION_NONE},
                 {bilevel, "--compression mh", COMPRESSION_CCITTRLE},
                 {bilevel, "--compression g3", COMPRESSION_CCITTFAX3},
                 {bilevel, "--compression g4", COMPRESSION_CCITTFAX4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const std::string tif = dir.path("o.tif");
        Outcome r = mirv("convert " + c.in + " " + tif + " " + c.option);
        ASSERT_EQ(r.status, 0) << r.out;
        TIFF* t = TIFFOpen(tif.c_str(), "r");
        ASSERT_NE(t, nullptr);
        std::uint16_t compression = 0;
        // TIFFGetFieldDefaulted yields the tag's default when the file omits it, so an
        // uncompressed file still reads back as COMPRESSION_NONE.
        TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &compression);
        TIFFClose(t);
        EXPECT_EQ(compression, c.compression);
        EXPECT_NE(mirv("info " + tif).out.find("size: "), std::string::npos);
    }
    // An unknown coding name is a usage error.
    EXPECT_EQ(mirv("convert " + colour + " " + dir.path("x.tif") + " --compression g5").status, 2);

    // A fax page: by extension or type, Group 4 unless told.
    const std::string g3 = dir.path("p.fax"), g4 = dir.path("page"), g4_too = dir.path("p4.fax");
    ASSERT_EQ(mirv("convert " + bilevel + " " + g3 + " --compression g3").status, 0);
    ASSERT_EQ(mirv("convert " + bilevel + " " + g4 + " --type fax").status, 0);
    ASSERT_EQ(mirv("convert " + bilevel + " " + g4_too + " --compression g4").status, 0);
    const std::vector<std::uint8_t> page = read_file(g3);
    ASSERT_GE(page.size(), 2u);
    EXPECT_EQ(page[0], 0x00);
    EXPECT_EQ(page[1], 0x80);
    // Without --compression a fax page is Group 4: the result matches the explicit g4 output and
    // differs from the g3 page.
    EXPECT_EQ(read_file(g4), read_file(g4_too));
    EXPECT_NE(read_file(g4), page);
}

}  // namespace

TEST(MirvCommand, FilesOfAnInstalledFilterAreReadAndRendered) {
    ScratchDir dir;
    // The INI-form registry registers the test filter as the import filter for extension TST;
    // REGISTRY_INI points mirv at this file.
    std::ofstream(dir.path("registry.ini"))
        << "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Shared Tools\\Graphics Filters\\Import\\TST]"
        << "\nName=Test Format\nPath=" << TEST_FILTER << "\n";
    // The test filter's input text: header line, box, units per inch, and a line. The ';' in the
    // name forces quoting below.
    std::ofstream(dir.path("x;y.tst")) << "MIRVTEST\nbox 0 0 400 300\ninch 100\nline 0 0 400 300\n";
    const std::string registry = "REGISTRY_INI=" + dir.path("registry.ini");
    const std::string input = "'" + dir.path("x;y.tst") + "'";
    Outcome r = mirv("info " + input, registry);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("type: FLT"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("box: 0 0 400 300"), std::string::npos) << r.out;
    r = mirv("convert " + input + " " + dir.path("o.bmp") + " --render 40x30", registry);
    EXPECT_EQ(r.status, 0) << r.out;
    // ipBmp2Dib returns either an error code up to IPE_LAST or the DIB handle, so success is
    // checked as greater than IPE_LAST.
    HGLOBAL dib = reinterpret_cast<HGLOBAL>(ipBmp2Dib(dir.path("o.bmp").c_str(), 0, nullptr));
    ASSERT_GT(reinterpret_cast<IPRESULT>(dib), IPE_LAST);
    EXPECT_EQ(DibView(dib).header().biWidth, 40);
    GlobalFree(dib);
    // Without the registry entry the type is unknown.
    r = mirv("info " + input, "REGISTRY_INI=" + dir.path("none.ini"));
    EXPECT_EQ(r.status, 1) << r.out;
}
