// Installed import filters: the registry walk and its three users, and
// running a filter (the test filter of filter/test_filter.cpp, registered in
// a registry file of the test's own).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "message_box_recorder.h"
#include "mirv32.h"
#include "platform/gdi/metafile.h"
#include "platform/le_bytes.h"
#include "test_files.h"

namespace {

// Each Entry's extension is appended to this key to name one section of the registry file, so the
// section name is the full key of one filter.
constexpr const char* kImportKey =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Shared Tools\\Graphics Filters\\Import\\";

// One filter registration: the extension becomes the subkey, path is the library to load, and name
// is the Name value written beside it.
struct Entry {
    std::string extension;
    std::string path;
    std::string name = "Test Format";
};

// A registry file of the given filters, used while the object lives.
class Registry {
public:
    // The stream closes when the constructor returns, so the file is complete before any lookup
    // reads it; setenv with overwrite 1 replaces any REGISTRY_INI left from an earlier test.
    Registry(const ScratchDir& dir, const std::vector<Entry>& entries) {
        file_ = dir.path("registry.ini");
        std::ofstream out(file_);
        for (const Entry& e : entries)
            out << "[" << kImportKey << e.extension << "]\nName=" << e.name << "\nPath=" << e.path
                << "\n\n";
        setenv("REGISTRY_INI", file_.c_str(), 1);
    }
    // Only the variable is cleared, so a later test sees no registry unless it sets up its own.
    ~Registry() { unsetenv("REGISTRY_INI"); }

private:
    std::string file_;
};

// A picture file of the test filter's format.
std::string test_picture(const ScratchDir& dir, const std::string& name, const std::string& body) {
    // The temporary stream is flushed and closed at the end of this statement, so the picture is
    // on disk before its path is handed to the filter, which checks the "MIRVTEST" header line.
    std::ofstream(dir.path(name)) << "MIRVTEST\n" << body;
    return dir.path(name);
}

// One metafile record: its function word and its parameter words, read as signed 16-bit values.
struct Record {
    WORD function;
    std::vector<std::int16_t> params;
};

// Skips the 18-byte header, then reads each record as a 4-byte size in 16-bit words, a 2-byte
// function and size minus 3 parameter words; a record of 5 words yields 2 parameters.
std::vector<Record> records_of(HMETAFILE metafile) {
    // A first call with no buffer returns the size in bytes; the second fills the buffer.
    std::vector<std::uint8_t> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    std::vector<Record> out;
    for (std::size_t at = 18; at + 6 <= bits.size();) {
        const std::uint32_t words = platform::load_u32(&bits[at]);
        Record r{platform::load_u16(&bits[at + 4]), {}};
        for (std::size_t p = at + 6; p + 2 <= at + 2 * std::size_t{words}; p += 2)
            r.params.push_back(static_cast<std::int16_t>(platform::load_u16(&bits[p])));
        out.push_back(r);
        // A size under 3 words would never advance the walk, so it stops there; the 3-word end
        // record still advances and the loop ends once fewer than 6 bytes remain.
        if (words < 3) break;
        at += 2 * std::size_t{words};
    }
    return out;
}

// Raw bytes, so two metafiles can be compared byte for byte.
std::vector<std::uint8_t> bits_of(HMETAFILE metafile) {
    std::vector<std::uint8_t> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    return bits;
}

// ipFlt2Meta's answer split into a metafile (owned) or an error code.
struct Filtered {
    // Holds either an error code up to IPE_LAST or, above it, the metafile handle itself.
    IPRESULT result = 0;
    IPPICTUREINFO info{};
    explicit Filtered(const std::string& file, const char* filter = TEST_FILTER, DWORD flags = 0) {
        // Filling with 0x77 shows which bytes ipFlt2Meta wrote: any field it skipped keeps 0x77
        // and fails the zero checks.
        std::memset(&info, 0x77, sizeof info);
        result = ipFlt2Meta(file.c_str(), filter, flags, nullptr, &info);
    }
    // Deletes only when the result is a handle, so error results are never passed to
    // DeleteMetaFile.
    ~Filtered() {
        if (HMETAFILE m = metafile()) DeleteMetaFile(m);
    }
    HMETAFILE metafile() const {
        return result > IPE_LAST ? reinterpret_cast<HMETAFILE>(result) : nullptr;
    }
};

// Searches this process's memory map for the library's name, showing whether a filter is still
// loaded.
bool maps(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(library) != std::string::npos;
}

}  // namespace

TEST(FilterRegistry, TypeLookupFindsInstalledFiltersOnly) {
    ScratchDir dir;
    Registry registry(dir, {{"GONE", dir.path("missing.so")},
                            {"CDR", TEST_FILTER},
                            {"xyz", TEST_FILTER_LOWER},
                            {"cdr", "/elsewhere/second.so"}});
    char path[260] = "untouched";
    // "CDR" is listed before "cdr", and the first match wins, whatever the case of the file's
    // extension.
    EXPECT_EQ(ipTypFromName("logo.CDR", path), IPT_FLT);
    EXPECT_STREQ(path, TEST_FILTER);
    EXPECT_EQ(ipTypFromName("photo.XyZ", path), IPT_FLT);
    EXPECT_STREQ(path, TEST_FILTER_LOWER);
    std::strcpy(path, "untouched");
    // Built-in words win without touching the buffer; a filter whose file
    // is missing is not installed; no buffer, no filter lookup.
    EXPECT_EQ(ipTypFromName("scan.tif", path), IPT_TIF);
    // The GONE entry names a file that does not exist, so it counts as no filter.
    EXPECT_EQ(ipTypFromName("old.gone", path), 0);
    EXPECT_EQ(ipTypFromName("logo.cdr", nullptr), 0);
    // A name without a dot has no extension to look up.
    EXPECT_EQ(ipTypFromName("cdr", path), 0);
    EXPECT_STREQ(path, "untouched");
}

TEST(FilterRegistry, TenCharacterSubkeyEndsTheWalk) {
    ScratchDir dir;
    Registry registry(dir,
                      {{"ABC", TEST_FILTER}, {"ABCDEFGHIJ", TEST_FILTER}, {"XYZ", TEST_FILTER}});
    char path[260] = {};
    // Only the subkey before the ten-character one is found; the one after it is never reached.
    EXPECT_EQ(ipTypFromName("a.abc", path), IPT_FLT);
    EXPECT_EQ(ipTypFromName("a.abcdefghij", path), 0);
    EXPECT_EQ(ipTypFromName("a.xyz", path), 0);
    // Flags 0 leave out the built-in groups, so only filter extensions appear.
    EXPECT_STREQ(ipGetImportExtensions(0), "*.ABC");
}

TEST(FilterRegistry, ValuesTooLongForTheirBuffersAreRefused) {
    ScratchDir dir;
    // A path of 260 characters does not fit the 260-byte buffer with its
    // zero; a name of 200 characters neither.
    std::string long_path = dir.path("") + std::string(260 - dir.path("").size(), 'p');
    // The long path exists, so the refusal comes from its length alone.
    std::ofstream(long_path) << "x";
    Registry registry(dir, {{"LONG", long_path},
                            {"NAME", TEST_FILTER, std::string(200, 'n')},
                            {"FITS", TEST_FILTER, std::string(199, 'n')}});
    char path[260] = {};
    EXPECT_EQ(ipTypFromName("a.long", path), 0);
    EXPECT_EQ(ipTypFromName("a.name", path), 0);
    // 199 characters plus the zero fit the 200-byte name buffer.
    EXPECT_EQ(ipTypFromName("a.fits", path), IPT_FLT);
}

TEST(FilterRegistry, ExtensionListAddsEachFilterOnce) {
    // The test for a wildcard already in the list heeds case, as registry
    // names do not.
    const struct {
        const char* extension;
        const char* both_groups;
        const char* no_group;
    } cases[] = {
        {"BMP", "*.WMF;*.DXF;*.BMP;*.TIF;*.GIF;*.PCX;*.JPG;*.PNG;*.PLT", "*.BMP;*.PLT"},
        {"bmp", "*.WMF;*.DXF;*.BMP;*.TIF;*.GIF;*.PCX;*.JPG;*.PNG;*.bmp;*.PLT", "*.bmp;*.PLT"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        Registry registry(dir, {{c.extension, TEST_FILTER}, {"PLT", TEST_FILTER}});
        // The built-in groups come first, then each filter in registry order; "BMP" matches the
        // built-in "*.BMP" and is skipped, while "bmp" differs in case and is appended.
        EXPECT_STREQ(ipGetImportExtensions(IP_DIB | IP_META), c.both_groups);
        EXPECT_STREQ(ipGetImportExtensions(0), c.no_group);
    }
}

TEST(FilterRegistry, ExtensionListStaysUnder245Characters) {
    ScratchDir dir;
    std::vector<Entry> many;
    // i from 0 to 16 gives E1000000 to E1000016, eight characters each.
    for (int i = 0; i < 17; ++i) many.push_back({"E" + std::to_string(1000000 + i), TEST_FILTER});
    // The built-in groups (48 characters) and 17 times "*.E10000nn;" (11)
    // make 235: "*.ABCDEFG;" would reach 245, "*.ABCDEF;" makes 244.
    many.push_back({"ABCDEFG", TEST_FILTER});
    many.push_back({"ABCDEF", TEST_FILTER});
    // "*.Z;" would take the list from 244 to 248, so it is left out too.
    many.push_back({"Z", TEST_FILTER});
    Registry registry(dir, many);
    const std::string list = ipGetImportExtensions(IP_DIB | IP_META);
    // 244 less the last separator: the list ends "*.ABCDEF" with no trailing ';'.
    EXPECT_EQ(list.size(), 243u);
    EXPECT_EQ(list.substr(list.size() - 19), "*.E1000016;*.ABCDEF");
}

TEST(FilterRegistry, NoRegistryFileMeansNoFilters) {
    ScratchDir dir;
    // Points at a file that does not exist, so both users find nothing.
    setenv("REGISTRY_INI", dir.path("none.ini").c_str(), 1);
    char path[260] = {};
    EXPECT_EQ(ipTypFromName("logo.cdr", path), 0);
    EXPECT_STREQ(ipGetImportExtensions(0), "");
    unsetenv("REGISTRY_INI");
}

TEST(FilterImport, RecordsTheBoundingBoxWindowAndFillsTheInfoBlock) {
    ScratchDir dir;
    Filtered f(
        test_picture(dir, "box.tst", "box 100 200 1100 700\ninch 1440\nline 100 200 1100 700\n"));
    ASSERT_NE(f.metafile(), nullptr) << f.result;
    std::vector<Record> records = records_of(f.metafile());
    ASSERT_GE(records.size(), 5u);
    EXPECT_EQ(records[0].function, platform::gdi::record::kSetMapMode);
    EXPECT_EQ(records[0].params, (std::vector<std::int16_t>{MM_ANISOTROPIC}));
    EXPECT_EQ(records[1].function, platform::gdi::record::kSetWindowExt);
    // Parameters are stored in reverse order: the extent is height 500 (700-200), width 1000
    // (1100-100).
    EXPECT_EQ(records[1].params, (std::vector<std::int16_t>{500, 1000}));
    EXPECT_EQ(records[2].function, platform::gdi::record::kSetWindowOrg);
    // The origin is the box's top-left, stored as top 200 then left 100.
    EXPECT_EQ(records[2].params, (std::vector<std::int16_t>{200, 100}));
    // The filter's own line follows.
    EXPECT_EQ(records[3].function, platform::gdi::record::kMoveTo);
    EXPECT_EQ(records[4].function, platform::gdi::record::kLineTo);
    // The line's end point (1100, 700), again stored y first.
    EXPECT_EQ(records[4].params, (std::vector<std::int16_t>{700, 1100}));
    EXPECT_EQ(f.info.left, 100);
    EXPECT_EQ(f.info.top, 200);
    EXPECT_EQ(f.info.right, 1100);
    EXPECT_EQ(f.info.bottom, 700);
    EXPECT_EQ(f.info.inch, 1440);
    // These bytes started as 0x77, so zero here means ipFlt2Meta cleared them.
    for (BYTE b : f.info.reserved) EXPECT_EQ(b, 0);
}

TEST(FilterImport, BitsAndHandleGiveTheSameMetafile) {
    ScratchDir dir;
    const std::string body = "box -50 -50 50 50\ninch 100\nline -50 0 50 0\nline 0 -50 0 50\n";
    // "bits" hands back a global block of metafile bits; "handle" hands back the metafile itself,
    // and both must produce the same bytes.
    Filtered bits(test_picture(dir, "bits.tst", body + "answer bits\n"));
    Filtered handle(test_picture(dir, "handle.tst", body + "answer handle\n"));
    ASSERT_NE(bits.metafile(), nullptr);
    ASSERT_NE(handle.metafile(), nullptr);
    EXPECT_EQ(bits_of(bits.metafile()), bits_of(handle.metafile()));
}

TEST(FilterImport, FilterGetsTheFullPathAndClearedBlocks) {
    ScratchDir dir;
    const std::string log = dir.path("calls.log");
    const std::string file = test_picture(dir, "seen.tst", "box 0 0 10 10\nlog " + log + "\n");
    // Saved so the working directory can be restored before the log checks, keeping later tests
    // unaffected.
    const std::string previous = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(dir.path("").c_str()), 0);
    { Filtered f("seen.tst"); }
    // A path too long for the filter's 128 bytes reaches it as the name of
    // a descriptor held open on the file.
    const std::string deep = dir.path(std::string(100, 'd'));
    std::filesystem::create_directory(deep);
    const std::string far = deep + "/far.tst";
    std::filesystem::copy_file(file, far);
    Filtered far_away(far);
    EXPECT_NE(far_away.metafile(), nullptr);
    ASSERT_EQ(chdir(previous.c_str()), 0);
    std::ifstream in(log);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // A relative name reaches the filter as the full path; preferences=1 means it got a null
    // pointer, and dc=1 a non-null DC.
    EXPECT_EQ(first, "path=" + file + " spec_clear=1 picture_clear=1 dc=1 preferences=1");
    EXPECT_TRUE(second.starts_with("path=/proc/self/fd/")) << second;
}

TEST(FilterImport, FailuresGiveTheirCodes) {
    ScratchDir dir;
    const std::string good = test_picture(dir, "good.tst", "box 0 0 10 10\n");
    const std::string not_a_library = dir.path("plain.so");
    // A file with a library's name but no library inside.
    std::ofstream(not_a_library) << "not a shared object";
    const struct {
        const char* what;
        std::string file;
        std::string filter;
        IPRESULT code;
    } cases[] = {
        {"missing picture", dir.path("none.tst"), TEST_FILTER, IPE_OPEN},
        {"no GetFilterInfo", good, TEST_FILTER_NO_INFO, IPE_NOFILTER},
        {"not a library", good, not_a_library, IPE_NOFILTER},
        {"missing library", good, dir.path("missing.so"), IPE_NOFILTER},
        {"filter fails", test_picture(dir, "f.tst", "answer fail\n"), TEST_FILTER, IPE_FILTER},
        {"unmapped handle", test_picture(dir, "g.tst", "box 0 0 9 9\nanswer garbage\n"),
         TEST_FILTER, IPE_FILTER},
        {"readable non-block", test_picture(dir, "r.tst", "box 0 0 9 9\nanswer readable\n"),
         TEST_FILTER, IPE_FILTER},
        {"bits the parser refuses", test_picture(dir, "b.tst", "box 0 0 9 9\nanswer badbits\n"),
         TEST_FILTER, IPE_FILTER},
        {"empty box", test_picture(dir, "e.tst", "box 5 5 5 9\n"), TEST_FILTER, IPE_FILTER},
        {"box beyond 16 bits", test_picture(dir, "w.tst", "box -20000 0 20000 9\n"), TEST_FILTER,
         IPE_FILTER},
    };
    for (const auto& c : cases) {
        // Each result is owned by its own Filtered, so a metafile returned by mistake is still
        // deleted.
        Filtered f(c.file, c.filter.c_str());
        EXPECT_EQ(f.result, c.code) << c.what;
    }
    // "ImportGr" serves as well as "ImportGR".
    Filtered lower(good, TEST_FILTER_LOWER);
    EXPECT_NE(lower.metafile(), nullptr);
}

TEST(FilterImport, FilterIsUnloadedAfterEveryCall) {
    ScratchDir dir;
    const std::string good = test_picture(dir, "good.tst", "box 0 0 10 10\n");
    {
        Filtered f(good);
        ASSERT_NE(f.metafile(), nullptr);
    }
    {
        Filtered f(test_picture(dir, "fail.tst", "answer fail\n"));
        EXPECT_EQ(f.result, IPE_FILTER);
    }
    // Checked after both a success and a failure, so neither path leaves the library mapped.
    EXPECT_FALSE(maps("test_filter.so"));
}

TEST(FilterImport, ImportByNameAndShownFailures) {
    ScratchDir dir;
    Registry registry(dir, {{"TST", TEST_FILTER}});
    std::string file =
        test_picture(dir, "pic.tst", "box 0 0 300 200\ninch 100\nline 0 0 300 200\n");
    HGLOBAL dib = nullptr;
    HMETAFILE metafile = nullptr;
    IPPICTUREINFO info{};
    // Type 0 makes the extension .tst pick the filter through the registry.
    EXPECT_EQ(ipImportExt(nullptr, &metafile, file.data(), IP_META, nullptr, 0, nullptr, nullptr,
                          &info, 0),
              0);
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(info.right, 300);
    DeleteMetaFile(metafile);
    // A caller taking bitmaps only gets the drawing rendered.
    IPRENDERSIZE size{60, 40};
    EXPECT_EQ(ipImport(&dib, nullptr, file.data(), IP_DIB, nullptr, 0, nullptr, &size), 0);
    ASSERT_NE(dib, nullptr);
    // The rendered bitmap has the width asked for in size.
    EXPECT_EQ(DibView(dib).header().biWidth, 60);
    GlobalFree(dib);

    // Type 64 given outright reads with the filter of the last lookup.
    std::string plain = test_picture(dir, "no_extension", "box 0 0 50 50\n");
    EXPECT_EQ(ipImportExt(nullptr, &metafile, plain.data(), IP_META, nullptr, IPT_FLT, nullptr,
                          nullptr, &info, 0),
              0);
    ASSERT_NE(metafile, nullptr);
    // The width 50 shows it was this file that was read, not pic.tst.
    EXPECT_EQ(info.right, 50);
    DeleteMetaFile(metafile);

    // Records message boxes instead of showing them.
    MessageBoxRecorder boxes;
    std::string failing = test_picture(dir, "bad.tst", "answer fail\n");
    // With IP_SHOWERROR the failure returns 0 rather than IPE_FILTER, and the error is shown in
    // exactly one box whose text is checked word for word.
    EXPECT_EQ(ipFlt2Meta(failing.c_str(), TEST_FILTER, IP_SHOWERROR, nullptr, nullptr), 0);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "FLT-Import-Filter meldet einen Fehler");
}
