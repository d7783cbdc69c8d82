// The library frame: error texts, type codes, extension list, parameter
// rules of the general entry points and the dispatch.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "message_box_recorder.h"
#include "mirv32.h"
#include "platform/gdi/metafile.h"
#include "platform/msgbox.h"
#include "progress/progress.h"
#include "test_files.h"

namespace {

TEST(ErrorText, EveryCodeHasItsTextOrTheInvalidCodeText) {
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {1, "Fehler beim Schließen"},
        {3, "Fehler beim Öffnen"},
        {14, "Nicht genügend Speicher verfügbars"},
        {13, "Die Datei enthält Tags, die nicht von TIFF 6.0-Standard unterstützt werden"},
        {21, "Vorherige Umwandlung nicht abgeschlossen"},
        {22, "Datei ist nicht vorhanden oder keine .BMP bzw. .DIB-Datei"},
        {23, "Ungültige Parameterkombination beim Aufruf einer Miravel-Routine"},
        {24, "Datei ist keine Windows .WMF - Datei"},
        {29,
         "Das DXF-Filter hat einen Fehler in der DXF-Datei erkannt. Die DXF-Datei ist entweder "
         "beschädigt oder "
         "keine AutoCAD DXF-Datei"},
        {31, "Die Datei ist keine gültige PNG-Datei"},
        {5, "Ungültiges Fehlerkennzeichen"},
        {18, "Ungültiges Fehlerkennzeichen"},
        {28, "Ungültiges Fehlerkennzeichen"},
        {30, "Ungültiges Fehlerkennzeichen"},
        {0, "Ungültiges Fehlerkennzeichen"},
        {32, "Ungültiges Fehlerkennzeichen"},
        {-1, "Ungültiges Fehlerkennzeichen"},
        {1002, "*.WMF;*.DXF;"},  // the same string table
    };
    for (const Case& c : cases) EXPECT_STREQ(ipErrorText(c.code), c.text) << c.code;
}

// Both calls return the same pointer because ipErrorText fills one buffer that each call
// overwrites, so the first text now reads as code 3's; callers must copy a text before asking for
// the next.
TEST(ErrorText, TheBufferIsReusedByTheNextCall) {
    const char* first = ipErrorText(1);
    const char* second = ipErrorText(3);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "Fehler beim Öffnen");
}

// The recorder captures message box calls instead of showing them; code 25 must give exactly one
// box with no owner window, the library caption, code 25's text and the system-modal error style.
TEST(ErrorMsg, ShowsASystemModalErrorBoxWithoutOwner) {
    MessageBoxRecorder boxes;
    ipErrorMsg(25);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].owner, nullptr);
    EXPECT_EQ(boxes.calls[0].caption, "MIRAVEL Grafikbibliothek...");
    EXPECT_EQ(boxes.calls[0].text, "Keine gültige PCX-Datei");
    EXPECT_EQ(boxes.calls[0].style, MB_SYSTEMMODAL | MB_ICONERROR);
}

// The type comes from the text after the last dot, with case ignored: .dib counts as BMP, .jpeg,
// .jpe and .JFIF as JPG, .tiff as TIF; "a.b.gif" uses only its last part, a dot inside a directory
// part ("dir.bmp/file"), a trailing dot or an empty name give 0.
TEST(TypFromName, ExactExtensionsIgnoringCase) {
    struct Case {
        const char* name;
        int type;
    } cases[] = {
        {"BILD.Tif", IPT_TIF},   {"a.wmf", IPT_WMF},     {"x.DXF", IPT_DXF},
        {"x.bmp", IPT_BMP},      {"x.dib", IPT_BMP},     {"x.gif", IPT_GIF},
        {"x.PCX", IPT_PCX},      {"x.jpg", IPT_JPG},     {"x.png", IPT_PNG},
        {"photo.jpeg", IPT_JPG}, {"scan.tiff", IPT_TIF}, {"x.jpe", IPT_JPG},
        {"x.JFIF", IPT_JPG},     {"noextension", 0},     {"dir.bmp/file", 0},
        {"a.b.gif", IPT_GIF},    {"trailing.", 0},       {"", 0},
    };
    // The buffer is prefilled so the test can see that no name in the table makes ipTypFromName
    // write to it.
    char filter[260] = "untouched";
    for (const Case& c : cases) {
        EXPECT_EQ(ipTypFromName(c.name, filter), c.type) << c.name;
        EXPECT_STREQ(filter, "untouched");
    }
    // A null name with a null buffer gives 0 as well.
    EXPECT_EQ(ipTypFromName(nullptr, nullptr), 0);
}

// The flags name what the caller can take: IP_DIB alone gives the WMF/DXF group, IP_META alone the
// raster group, both give both groups in that order; the final separator of the last group is
// dropped, and other bits such as IP_SHOWERROR or 0x4000 leave the list unchanged.
TEST(ImportExtensions, GroupsByFlagWithoutTrailingSeparator) {
    // The built-in groups alone: no installed filters (the build tree has
    // a registry file of its own).
    setenv("REGISTRY_INI", "/nonexistent/registry.ini", 1);
    struct Case {
        DWORD flags;
        const char* list;
    } cases[] = {
        {0, ""},
        {IP_DIB, "*.WMF;*.DXF"},
        {IP_META, "*.BMP;*.TIF;*.GIF;*.PCX;*.JPG;*.PNG"},
        {IP_DIB | IP_META, "*.WMF;*.DXF;*.BMP;*.TIF;*.GIF;*.PCX;*.JPG;*.PNG"},
        {IP_DIB | IP_META | IP_SHOWERROR | 0x4000,
         "*.WMF;*.DXF;*.BMP;*.TIF;*.GIF;*.PCX;*.JPG;*.PNG"},
    };
    for (const Case& c : cases) EXPECT_STREQ(ipGetImportExtensions(c.flags), c.list) << c.flags;
    // Removed again so later tests in the same process do not see the missing registry file.
    unsetenv("REGISTRY_INI");
}

// A one-pixel red 24-bit BMP file.
std::vector<std::uint8_t> red_pixel_bmp() {
    // A 24-bit BMP row stores blue, green, red and is padded to four bytes, so the single red
    // pixel is 0, 0, 255 plus one pad byte.
    BmpBuilder b;
    b.pixels = {0, 0, 255, 0};
    return b.build();
}

TEST(Import, ParameterRules) {
    ScratchDir dir;
    std::string file = dir.write("p.bmp", red_pixel_bmp());
    std::vector<char> name(file.begin(), file.end());
    name.push_back('\0');
    // Non-null dummy handles let the test see that ipImport sets its outputs to null even when it
    // refuses the parameters.
    HGLOBAL dib = reinterpret_cast<HGLOBAL>(1);
    HMETAFILE mf = reinterpret_cast<HMETAFILE>(1);
    // Both handle pointers null.
    EXPECT_EQ(ipImport(nullptr, nullptr, name.data(), IP_DIB, nullptr, 0, nullptr, nullptr),
              IPE_PARAMS);
    // No file name without the dialog.
    EXPECT_EQ(ipImport(&dib, nullptr, nullptr, IP_DIB, nullptr, 0, nullptr, nullptr), IPE_PARAMS);
    EXPECT_EQ(dib, nullptr);
    // The dialog needs a parent.
    EXPECT_EQ(ipImport(&dib, &mf, name.data(), IP_DIALOG, nullptr, 0, nullptr, nullptr),
              IPE_PARAMS);
    EXPECT_EQ(dib, nullptr);
    EXPECT_EQ(mf, nullptr);
}

// A kind is only delivered if its pointer is there: IP_META with no metafile pointer falls back to
// the DIB, and with a metafile pointer the BMP comes back as a metafile while the DIB output is
// cleared.
TEST(Import, OnlyTheKindThereIsAPointerForIsDelivered) {
    ScratchDir dir;
    std::string file = dir.write("p.bmp", red_pixel_bmp());
    std::vector<char> name(file.begin(), file.end());
    name.push_back('\0');
    HGLOBAL dib = nullptr;
    // IP_META without a metafile pointer is dropped; the DIB comes.
    EXPECT_EQ(ipImport(&dib, nullptr, name.data(), IP_META, nullptr, 0, nullptr, nullptr), 0);
    ASSERT_NE(dib, nullptr);
    // rgb gives 0xRRGGBB, so the BMP's bytes 0, 0, 255 read back as 0xFF0000.
    EXPECT_EQ(DibView(dib).rgb(0, 0), 0xFF0000u);
    GlobalFree(dib);
    // A BMP asked for as a metafile is wrapped.
    HMETAFILE mf = nullptr;
    dib = reinterpret_cast<HGLOBAL>(1);
    EXPECT_EQ(ipImport(&dib, &mf, name.data(), IP_META, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(dib, nullptr);
    ASSERT_NE(mf, nullptr);
    DeleteMetaFile(mf);
}

// The name before the semicolon is the file that is read; the name after it supplies the extension
// that picks the reader, here BMP for a file whose own name has none.
TEST(Import, SemicolonNamesTheTypeOfATemporaryCopy) {
    ScratchDir dir;
    std::string file = dir.write("~X12.TMP", red_pixel_bmp());
    std::string both = file + ";SCAN.BMP";
    std::vector<char> name(both.begin(), both.end());
    name.push_back('\0');
    HGLOBAL dib = nullptr;
    EXPECT_EQ(ipImport(&dib, nullptr, name.data(), IP_DIB, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_NE(dib, nullptr);
    GlobalFree(dib);
    // Without the second name the temporary file has no known type: no picture, no error.
    std::vector<char> plain(file.begin(), file.end());
    plain.push_back('\0');
    dib = reinterpret_cast<HGLOBAL>(1);
    // An unknown type is not an error: the call returns 0 and the output stays null.
    EXPECT_EQ(ipImport(&dib, nullptr, plain.data(), IP_DIB, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(dib, nullptr);
}

TEST(Import, TypesWithoutAReaderGiveTheParameterCode) {
    ScratchDir dir;
    std::string file = dir.write("p.xyz", {'I', 'I', 42, 0});
    std::vector<char> name(file.begin(), file.end());
    name.push_back('\0');
    HGLOBAL dib = nullptr;
    // Type codes passed explicitly that have no reader are refused with IPE_PARAMS, whatever the
    // name's extension.
    for (int type : {512, 3, 0x10000})
        EXPECT_EQ(ipImport(&dib, nullptr, name.data(), IP_DIB, nullptr, type, nullptr, nullptr),
                  IPE_PARAMS)
            << type;
}

// With IP_SHOWERROR the failure is shown in one box and the call returns 0 with both outputs null;
// without it IPE_NOBMP comes back and the box count stays at one.
TEST(Import, ShowErrorShowsOnceAndReturnsZero) {
    ScratchDir dir;
    std::string file = dir.write("bad.bmp", {'n', 'o', 'p', 'e'});
    std::vector<char> name(file.begin(), file.end());
    name.push_back('\0');
    MessageBoxRecorder boxes;
    HGLOBAL dib = reinterpret_cast<HGLOBAL>(1);
    HMETAFILE mf = reinterpret_cast<HMETAFILE>(1);
    EXPECT_EQ(ipImport(&dib, &mf, name.data(), IP_DIB | IP_SHOWERROR, nullptr, 0, nullptr, nullptr),
              0);
    EXPECT_EQ(dib, nullptr);
    EXPECT_EQ(mf, nullptr);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Datei ist nicht vorhanden oder keine .BMP bzw. .DIB-Datei");
    // Without the flag the code comes back and nothing is shown.
    EXPECT_EQ(ipImport(&dib, &mf, name.data(), IP_DIB, nullptr, 0, nullptr, nullptr), IPE_NOBMP);
    EXPECT_EQ(boxes.calls.size(), 1u);
}

int g_holder_calls = 0;
// The comma expression counts the call and then returns 1.
int holder_callback() { return ++g_holder_calls, 1; }

TEST(Import, RefusedWhileAnotherConversionHoldsProgressReporting) {
    ScratchDir dir;
    std::string file = dir.write("p.bmp", red_pixel_bmp());
    std::vector<char> name(file.begin(), file.end());
    name.push_back('\0');
    // begin returns 0 when this caller now holds progress reporting; until end, other conversions
    // that want it are refused.
    ASSERT_EQ(mirv::progress::begin(nullptr, holder_callback), 0);
    HGLOBAL dib = reinterpret_cast<HGLOBAL>(1);
    // Refused with IPE_BUSY, and the output is still cleared.
    EXPECT_EQ(ipImport(&dib, nullptr, name.data(), IP_DIB, nullptr, 0, nullptr, nullptr), IPE_BUSY);
    EXPECT_EQ(dib, nullptr);
    // The holder keeps its callback; the refused call did not end it.
    EXPECT_FALSE(mirv::progress::step(50));
    EXPECT_EQ(g_holder_calls, 1);
    // Calls that need no progress reporting still run.
    EXPECT_EQ(
        ipImport(&dib, nullptr, name.data(), IP_DIB | IP_NOWAIT, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_NE(dib, nullptr);
    GlobalFree(dib);
    IPRESULT direct = ipBmp2Dib(file.c_str(), 0, nullptr);
    EXPECT_GT(direct, IPE_LAST);
    GlobalFree(reinterpret_cast<HGLOBAL>(direct));
    mirv::progress::end();
    // After end the same call that was refused succeeds.
    EXPECT_EQ(ipImport(&dib, nullptr, name.data(), IP_DIB, nullptr, 0, nullptr, nullptr), 0);
    GlobalFree(dib);
}

TEST(Import, ClearsTheWholeInformationBlock) {
    ScratchDir dir;
    std::string file = dir.write("p.bmp", red_pixel_bmp());
    std::vector<char> name(file.begin(), file.end());
    name.push_back('\0');
    IPPICTUREINFO info;
    // Every byte is set to 0xAB so any byte ipImportExt fails to clear shows up in the comparison
    // with an all-zero block.
    std::memset(&info, 0xAB, sizeof info);
    HGLOBAL dib = nullptr;
    EXPECT_EQ(
        ipImportExt(&dib, nullptr, name.data(), IP_DIB, nullptr, 0, nullptr, nullptr, &info, 0), 0);
    IPPICTUREINFO zero{};
    EXPECT_EQ(std::memcmp(&info, &zero, sizeof info), 0);
    GlobalFree(dib);
}

// Export needs a DIB, needs a name unless IP_DIALOG is given, and IP_DIALOG needs a parent; each
// missing piece gives IPE_PARAMS.
TEST(Export, ParameterRulesAndTypesWithoutWriter) {
    ScratchDir dir;
    std::string out = dir.path("out.gif");
    std::vector<char> name(out.begin(), out.end());
    name.push_back('\0');
    EXPECT_EQ(ipExport(name.data(), 0, nullptr, IPT_BMP, nullptr, nullptr, nullptr, nullptr),
              IPE_PARAMS);
    HGLOBAL dib = nullptr;
    std::string in = dir.write("p.bmp", red_pixel_bmp());
    dib = mirv_test_dib(in);
    EXPECT_EQ(ipExport(nullptr, 0, nullptr, IPT_BMP, nullptr, nullptr, dib, nullptr), IPE_PARAMS);
    EXPECT_EQ(ipExport(name.data(), IP_DIALOG, nullptr, IPT_BMP, nullptr, nullptr, dib, nullptr),
              IPE_PARAMS);
    // No GIF writer: nothing is written, and that is no error.
    EXPECT_EQ(ipExport(name.data(), 0, nullptr, IPT_GIF, nullptr, nullptr, dib, nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(out));
    // A code is returned even when it was shown.
    MessageBoxRecorder boxes;
    std::string bad = "/nonexistent-dir/x.bmp";
    std::vector<char> bad_name(bad.begin(), bad.end());
    bad_name.push_back('\0');
    // Unlike import, export returns its code even when IP_SHOWERROR has already shown it in a box.
    EXPECT_EQ(
        ipExport(bad_name.data(), IP_SHOWERROR, nullptr, IPT_BMP, nullptr, nullptr, dib, nullptr),
        IPE_WRITE);
    EXPECT_EQ(boxes.calls.size(), 1u);
    GlobalFree(dib);
}

// Single-format readers return a code or, with IP_SHOWERROR, show it and return 0; a writer
// returns its code even after showing it, which is why two boxes are counted; any success value
// above IPE_LAST is a global handle the caller frees.
TEST(SingleFormat, ResultConventions) {
    ScratchDir dir;
    MessageBoxRecorder boxes;
    EXPECT_EQ(ipBmp2Dib(dir.path("missing.bmp").c_str(), 0, nullptr), IPE_NOBMP);
    EXPECT_EQ(ipBmp2Dib(dir.path("missing.bmp").c_str(), IP_SHOWERROR, nullptr), 0);
    EXPECT_EQ(ipWmf2Meta(dir.path("missing.wmf").c_str(), 0, nullptr, nullptr), IPE_OPEN);
    EXPECT_EQ(ipDib2Bmp(dir.path("x.bmp").c_str(), IP_SHOWERROR, nullptr, nullptr), IPE_WRITE);
    EXPECT_EQ(boxes.calls.size(), 2u);
    IPRESULT ok = ipBmp2Dib(dir.write("p.bmp", red_pixel_bmp()).c_str(), 0, nullptr);
    EXPECT_GT(ok, IPE_LAST);
    GlobalFree(reinterpret_cast<HGLOBAL>(ok));
}

// A reader whose file is there but cannot be read as a file says so,
// instead of "not found".
TEST(SingleFormat, InputsThatAreNoRegularFilesAreReadFailures) {
    ScratchDir dir;
    const std::string fifo = dir.path("pipe.gif");
    // A named pipe exists but is no regular file.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string file;
        int code;
    } cases[] = {
        {dir.path("missing.gif"), IPE_NOTFOUND},
        {dir.path("no/dir.gif"), IPE_NOTFOUND},
        {fifo, IPE_READ},
        {"/dev/null", IPE_READ},
        {dir.path(""), IPE_READ},  // a folder
    };
    // A missing file or a missing directory gives IPE_NOTFOUND; a pipe, a device or a folder
    // exists but cannot be read as a file and gives IPE_READ, the same for the GIF and the PCX
    // reader.
    for (const Case& c : cases) {
        EXPECT_EQ(ipGif2Dib(c.file.c_str(), 0, nullptr), c.code) << c.file;
        EXPECT_EQ(ipPcx2Dib(c.file.c_str(), 0, nullptr), c.code) << c.file;
    }
}

// Writes larger than this many bytes fail (EFBIG) while it is in force.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored first, because its default action ends the process; ignored, a write past
    // the limit fails with EFBIG instead. Only the soft limit is changed, and the destructor
    // restores limit and handler.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

// An export that fails half-way leaves the old file of the name as it was
// and nothing else behind; one that succeeds keeps the old file's mode.
TEST(Export, AFailedWriteLeavesTheOldFileUntouched) {
    for (int type : {IPT_BMP, IPT_WMF}) {
        SCOPED_TRACE(type);
        ScratchDir dir;
        BmpBuilder b;
        b.width = 16;
        b.height = 16;
        // Sixteen rows of 16 × 3 = 48 bytes, already a multiple of four, give 768 pixel bytes, far
        // more than the 64-byte limit lets the writer put out.
        b.pixels.assign(16 * 16 * 3, 0x80);
        HGLOBAL dib = mirv_test_dib(dir.write("in.bmp", b.build()));
        ASSERT_NE(dib, nullptr);
        const std::vector<std::uint8_t> old_bytes(100, 'o');
        std::string out = dir.write("out.pic", old_bytes);
        std::vector<char> name(out.begin(), out.end());
        name.push_back('\0');
        {
            // The limit is scoped so it is lifted before the file is read back and written again.
            FileSizeLimit limit(64);
            EXPECT_EQ(
                ipExport(name.data(), IP_NOWAIT, nullptr, type, nullptr, nullptr, dib, nullptr),
                IPE_WRITE);
        }
        EXPECT_EQ(read_file(out), old_bytes);
        // Exactly two entries show that the failed export left no temporary file beside the old
        // one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("")),
                                std::filesystem::directory_iterator()),
                  2);  // in.bmp and out.pic only
        // After the mode is set to 0640, a successful export must replace the content yet keep
        // that mode.
        ASSERT_EQ(chmod(out.c_str(), 0640), 0);
        EXPECT_EQ(ipExport(name.data(), IP_NOWAIT, nullptr, type, nullptr, nullptr, dib, nullptr),
                  0);
        EXPECT_NE(read_file(out), old_bytes);
        struct stat st {};
        ASSERT_EQ(stat(out.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        GlobalFree(dib);
    }
}

// A refused export (busy progress reporting) writes nothing at all.
TEST(Export, ARefusedExportLeavesTheOldFileUntouched) {
    ScratchDir dir;
    HGLOBAL dib = mirv_test_dib(dir.write("in.bmp", red_pixel_bmp()));
    ASSERT_NE(dib, nullptr);
    std::string out = dir.write("out.bmp", {'o', 'l', 'd'});
    std::vector<char> name(out.begin(), out.end());
    name.push_back('\0');
    // Holding reporting with no callback is enough to make an export without IP_NOWAIT return
    // IPE_BUSY before it touches the file.
    ASSERT_EQ(mirv::progress::begin(nullptr, nullptr), 0);
    EXPECT_EQ(ipExport(name.data(), 0, nullptr, IPT_BMP, nullptr, nullptr, dib, nullptr), IPE_BUSY);
    // Released before the check so a failing expectation does not leave reporting held for later
    // tests.
    mirv::progress::end();
    EXPECT_EQ(read_file(out), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    GlobalFree(dib);
}

// The wildcard groups are strings of the library like the error texts.
TEST(ErrorText, WildcardGroupsAreStringsOfTheLibrary) {
    // The stored group keeps its trailing separator; ipGetImportExtensions drops it from the end
    // of the list it returns.
    EXPECT_STREQ(ipErrorText(1004), "*.BMP;*.TIF;*.GIF;*.PCX;*.JPG;*.PNG;");
}

}  // namespace
