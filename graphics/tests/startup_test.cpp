// A program that links the library alone (no Qt of its own) converts raster
// pictures without mapping Qt; metafiles bring the library's Qt half in.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "test_files.h"

namespace {

// Whether a library of that name prefix is mapped into this process.
bool mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/" + library) != std::string::npos) return true;
    return false;
}

std::vector<std::uint8_t> small_bmp() {
    BmpBuilder b;
    b.width = 2;
    b.height = 2;
    b.pixels = {0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0};
    return b.build();
}

// IP_DIALOG in a program that cannot show a dialog: as if the user had
// cancelled, whatever the parent (never touched here).
void dialogs_are_cancelled(const ScratchDir& dir) {
    std::string bmp = dir.write("a.bmp", small_bmp());
    int window = 0;
    auto parent = reinterpret_cast<HWND>(&window);
    HGLOBAL dib = nullptr;
    char name[128] = "";
    EXPECT_EQ(ipImportExt(&dib, nullptr, name, IP_DIALOG | IP_DIB, nullptr, 0, parent, nullptr,
                          nullptr, 0),
              0);
    EXPECT_EQ(dib, nullptr);
    EXPECT_STREQ(name, "");
    ASSERT_EQ(ipImport(&dib, nullptr, bmp.data(), IP_DIB, nullptr, 0, nullptr, nullptr), 0);
    std::string out = dir.path("out.bmp");
    EXPECT_EQ(ipExport(out.data(), IP_DIALOG, nullptr, IPT_BMP, parent, nullptr, dib, nullptr), 0);
    GlobalFree(dib);
    EXPECT_EQ(std::ifstream(out).is_open(), false);
}

// Runs before any metafile is touched: the tests share one process, so the
// raster round trip comes first and the metafile test last.
TEST(LibraryStartup, RasterConversionsMapNoQt) {
    ASSERT_FALSE(mapped("libQt6Core")) << "the test program itself maps Qt";
    ScratchDir dir;
    std::string bmp = dir.write("a.bmp", small_bmp());
    struct Step {
        std::string in, out;
        int type;
    } steps[] = {{bmp, dir.path("b.png"), IPT_PNG},
                 {dir.path("b.png"), dir.path("c.jpg"), IPT_JPG},
                 {dir.path("c.jpg"), dir.path("d.bmp"), IPT_BMP}};
    for (Step& s : steps) {
        HGLOBAL dib = nullptr;
        // No callback and no window: the progress display of a program
        // without a GUI.
        ASSERT_EQ(ipImport(&dib, nullptr, s.in.data(), IP_DIB, nullptr, 0, nullptr, nullptr), 0)
            << s.in;
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(ipExport(s.out.data(), 0, nullptr, s.type, nullptr, nullptr, dib, nullptr), 0)
            << s.out;
        GlobalFree(dib);
    }
    // The picture came through (JPEG quantises it to 256 colours).
    HGLOBAL back = mirv_test_dib(dir.path("d.bmp"));
    ASSERT_NE(back, nullptr);
    auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(back));
    EXPECT_EQ(header->biWidth, 2);
    EXPECT_EQ(header->biHeight, 2);
    GlobalUnlock(back);
    GlobalFree(back);
    for (const char* qt : {"libQt6Core", "libQt6Gui", "libQt6Widgets", "libtolvane-gdi"})
        EXPECT_FALSE(mapped(qt)) << qt << " is mapped after raster conversions";
    EXPECT_FALSE(mapped("libtiff")) << "libtiff is mapped without a TIFF conversion";
}

TEST(LibraryStartup, TiffFilesLoadTheTiffHalfAlone) {
    ScratchDir dir;
    std::string bmp = dir.write("a.bmp", small_bmp());
    HGLOBAL dib = nullptr;
    ASSERT_EQ(ipImport(&dib, nullptr, bmp.data(), IP_DIB, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_FALSE(mapped("libtiff"));
    std::string tif = dir.path("b.tif");
    EXPECT_EQ(ipExport(tif.data(), 0, nullptr, IPT_TIF, nullptr, nullptr, dib, nullptr), 0);
    GlobalFree(dib);
    EXPECT_TRUE(mapped("mirv32tf.so"));
    EXPECT_TRUE(mapped("libtiff"));
    HGLOBAL back = nullptr;
    ASSERT_EQ(ipImport(&back, nullptr, tif.data(), IP_DIB, nullptr, 0, nullptr, nullptr), 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<const BITMAPINFOHEADER*>(GlobalLock(back))->biWidth, 2);
    GlobalUnlock(back);
    GlobalFree(back);
    EXPECT_FALSE(mapped("libQt6Core")) << "TIFF conversions map no Qt either";
}

TEST(LibraryStartup, DialogsWithoutQtAreCancelled) {
    ScratchDir dir;
    dialogs_are_cancelled(dir);
    EXPECT_FALSE(mapped("libQt6Core")) << "no dialog is worth loading Qt";
}

TEST(LibraryStartup, MetafilesLoadTheQtHalf) {
    ScratchDir dir;
    // The Qt half is found beside the library and answers for WMF files:
    // a damaged one is no WMF file, as before.
    std::string bad = dir.write("bad.wmf", {1, 2, 3, 4});
    EXPECT_FALSE(mapped("libQt6Widgets"));
    EXPECT_EQ(ipWmf2Meta(bad.c_str(), 0, nullptr, nullptr), IPE_NOWMF);
    EXPECT_TRUE(mapped("libQt6Widgets"));
    EXPECT_TRUE(mapped("mirv32qt.so"));
}

// Qt mapped (the Qt half loaded for a metafile), but no widget application.
TEST(LibraryStartup, DialogsWithoutAnApplicationAreCancelled) {
    ScratchDir dir;
    std::string bad = dir.write("bad.wmf", {1, 2, 3, 4});
    EXPECT_EQ(ipWmf2Meta(bad.c_str(), 0, nullptr, nullptr), IPE_NOWMF);
    ASSERT_TRUE(mapped("mirv32qt.so"));
    dialogs_are_cancelled(dir);
}

}  // namespace
