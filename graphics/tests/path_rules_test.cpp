// File names go through the platform's path rules: '\' separates
// components as '/' does, for every reader and writer of the library.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gif_builder.h"
#include "mirv32.h"
#include "platform/gdi/metafile.h"
#include "platform/le_bytes.h"
#include "test_files.h"

namespace {

// This is a writable, NUL-terminated copy of the name, in the form passed to ipImport and
// ipExport.
std::vector<char> name_of(const std::string& s) {
    std::vector<char> name(s.begin(), s.end());
    name.push_back('\0');
    return name;
}

// Every '/' is turned into '\', including a leading root, so an absolute path keeps no forward
// slash.
std::string backslashed(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// Runs in `dir` for the lifetime of the object, as a program started there.
class InDirectory {
public:
    // The old directory is saved before changing; current_path throws if dir cannot be entered.
    explicit InDirectory(const std::string& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    // Restoring the directory keeps later tests, and ScratchDir's paths, from resolving against
    // dir.
    ~InDirectory() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

std::vector<std::uint8_t> one_pixel_pcx() {
    std::vector<std::uint8_t> pcx(128, 0);
    // These are the standard PCX header fields: maker, version 5, encoding, and 8 bits per pixel.
    // The window fields stay zero, which gives a width and height of 1.
    pcx[0] = 0x0A;
    pcx[1] = 5;
    pcx[2] = 1;  // run-length coded
    pcx[3] = 8;
    platform::store_u16(pcx.data() + 12, 72);
    platform::store_u16(pcx.data() + 14, 72);
    // One plane of two bytes per line: one pixel and one padding byte.
    pcx[65] = 1;
    platform::store_u16(pcx.data() + 66, 2);
    // Both bytes are below 0xC0, so they are literal under the run-length coding.
    pcx.insert(pcx.end(), {1, 0});  // one scan line of two bytes
    // The 0x0C marker introduces the trailing 256-entry palette of 768 bytes.
    pcx.push_back(0x0C);
    pcx.resize(pcx.size() + 768, 0x80);
    return pcx;
}

// Palette entry 1 is red, and the single pixel uses it.
std::vector<std::uint8_t> one_pixel_gif() {
    gif_test::Image im;
    im.width = im.height = 1;
    im.pixels = {1};
    im.min_code_size = 2;
    return gif_test::GifFile(1, 1, {{0, 0, 0}, {255, 0, 0}}).image(im).trailer();
}

std::vector<std::uint8_t> one_pixel_bmp() {
    BmpBuilder b;
    // One red pixel in blue, green, red order, plus a padding byte for its four-byte row.
    b.pixels = {0, 0, 255, 0};
    return b.build();
}

HGLOBAL import_dib(const std::string& file) {
    HGLOBAL dib = nullptr;
    std::vector<char> name = name_of(file);
    // A failed import is recorded, but null is still returned, so callers must check it.
    EXPECT_EQ(ipImport(&dib, nullptr, name.data(), IP_DIB, nullptr, 0, nullptr, nullptr), 0)
        << file;
    return dib;
}

TEST(PathRules, RelativeNamesWithBackslashesOpenEveryFormat) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path("d"));
    dir.write("d/PICTURE.BMP", one_pixel_bmp());
    dir.write("d/PICTURE.GIF", one_pixel_gif());
    dir.write("d/PICTURE.PCX", one_pixel_pcx());
    // The files were written with '/' but are opened below by relative names with '\'.
    InDirectory here(dir.path(""));
    for (const char* name : {"d\\PICTURE.BMP", "d\\PICTURE.GIF", "d\\PICTURE.PCX"}) {
        HGLOBAL dib = import_dib(name);
        ASSERT_NE(dib, nullptr) << name;
        EXPECT_EQ(DibView(dib).header().biWidth, 1) << name;
        GlobalFree(dib);
    }
    // The single-format readers take the same names.
    IPRESULT r = ipBmp2Dib("d\\PICTURE.BMP", 0, nullptr);
    // Each reader returns a DIB handle above IPE_LAST on success.
    ASSERT_GT(r, IPE_LAST);
    GlobalFree(reinterpret_cast<HGLOBAL>(r));
    r = ipGif2Dib("d\\PICTURE.GIF", 0, nullptr);
    ASSERT_GT(r, IPE_LAST);
    GlobalFree(reinterpret_cast<HGLOBAL>(r));
    r = ipPcx2Dib("d\\PICTURE.PCX", 0, nullptr);
    ASSERT_GT(r, IPE_LAST);
    GlobalFree(reinterpret_cast<HGLOBAL>(r));
}

TEST(PathRules, WritersCreateTheFileTheBackslashNameMeans) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path("d"));
    HGLOBAL dib = mirv_test_dib(dir.write("d/PICTURE.BMP", one_pixel_bmp()));
    ASSERT_NE(dib, nullptr);
    {
        // The directory is changed only inside this block, so the checks after it use dir's full
        // paths.
        InDirectory here(dir.path(""));
        std::vector<char> bmp = name_of("d\\OUT.BMP");
        std::vector<char> wmf = name_of("d\\OUT.WMF");
        EXPECT_EQ(ipExport(bmp.data(), 0, nullptr, IPT_BMP, nullptr, nullptr, dib, nullptr), 0);
        EXPECT_EQ(ipExport(wmf.data(), 0, nullptr, IPT_WMF, nullptr, nullptr, dib, nullptr), 0);
        // And they read back through the same names (the WMF reader too).
        HMETAFILE mf = nullptr;
        EXPECT_EQ(ipImport(nullptr, &mf, wmf.data(), IP_META, nullptr, 0, nullptr, nullptr), 0);
        EXPECT_NE(mf, nullptr);
        if (mf) DeleteMetaFile(mf);
        // ipWmf2Meta returns a metafile handle above IPE_LAST, which is freed with DeleteMetaFile.
        IPRESULT r = ipWmf2Meta("d\\OUT.WMF", 0, nullptr, nullptr);
        ASSERT_GT(r, IPE_LAST);
        DeleteMetaFile(reinterpret_cast<HMETAFILE>(r));
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path("d/OUT.BMP")));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path("d/OUT.WMF")));
    // No file named with a backslash beside the folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path("d\\OUT.BMP")));
    // The backslash name is checked as a single literal file name beside the folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path("d\\OUT.WMF")));
    HGLOBAL back = mirv_test_dib(dir.path("d/OUT.BMP"));
    ASSERT_NE(back, nullptr);
    // The pixel written as red must read back red.
    EXPECT_EQ(DibView(back).rgb(0, 0), 0xFF0000u);
    GlobalFree(back);
    GlobalFree(dib);
}

TEST(PathRules, AbsoluteNamesWithBackslashesOpen) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path("d"));
    dir.write("d/PICTURE.BMP", one_pixel_bmp());
    // The whole absolute path, including its root, is given with backslashes.
    HGLOBAL dib = import_dib(backslashed(dir.path("d/PICTURE.BMP")));
    ASSERT_NE(dib, nullptr);
    GlobalFree(dib);
}

}  // namespace
