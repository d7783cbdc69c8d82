// Type detection by extension and content, and the extension list.
#include "corax_fixture.h"

namespace {

// Each value is narrowed to char, so a value above 127, such as 0xEA, still lands in the string as
// that single byte.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// An ARC member header at the start: marker, method, name, compressed size.
std::string arc_header(int method, const std::string& name, std::uint32_t compressed) {
    // The name starts at index 2 and is padded with zeros up to index 15. A 12-character name
    // therefore leaves one zero at index 14, and a 13-character one leaves none.
    std::string h = bytes({0x1A, method}) + name;
    h.resize(15, '\0');
    // The size goes in least significant byte first, at indices 15 to 18. For example, 201 becomes
    // C9 00 00 00.
    for (int i = 0; i < 4; ++i) h += static_cast<char>((compressed >> (8 * i)) & 0xFF);
    return h;
}

// Fills `size` bytes with 'x' and writes `head` over them from `at`. The length stays `size` as
// long as the head fits there.
std::string padded(std::string head, std::size_t size, std::size_t at = 0) {
    std::string s(size, 'x');
    s.replace(at, head.size(), head);
    return s;
}

}  // namespace

using Detect = CoraxTest;

// The /nonexistent paths show that a known extension decides without the file being opened. The
// extension is compared without case, and only the last one counts (x.tar.gz). It must match whole
// (x.zipx), and a directory named d.zip lends nothing to a file inside it.
TEST_F(Detect, ByExtensionWithoutOpeningTheFile) {
    struct Case {
        const char* name;
        int type;
    } cases[] = {
        {"/nonexistent/a.zip", CXT_ZIP},
        {"/nonexistent/A.ZiP", CXT_ZIP},
        {"x.lzh", CXT_LZH},
        {"x.ARC", CXT_ARC},
        {"x.arj", CXT_ARJ},
        {"x.rar", CXT_RAR},
        {"x.tar", CXT_TAR},
        {"x.zoo", CXT_ZOO},
        {"x.tar.gz", CXT_NONE},
        {"x.zipx", CXT_NONE},
        {"/nonexistent/noext", CXT_NONE},
        {"/nonexistent/d.zip/noext", CXT_NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(CxIsArchiv(c.name), c.type) << c.name;
    // A null name is accepted and yields CXT_NONE.
    EXPECT_EQ(CxIsArchiv(nullptr), CXT_NONE);
}

TEST_F(Detect, ByContent) {
    // Each file in these cases has no extension, so only its bytes decide. The ZIP end record is
    // "PK" and 20 bytes at the very end, and it is found even when the file is only those 22
    // bytes.
    const std::string name12 = "ABCDEFGH.TXT";
    // An ARC header passes with methods 2 and 8 and fails with 0 and 10. Its name field must hold
    // a zero, which a 12-character name leaves and a 13-character one does not. Its size may reach
    // the file length but not pass it: 200 passes in a 200-byte file and 201 fails. The header may
    // also start at offset 30.
    struct Case {
        const char* what;
        std::string content;
        int type;
    } cases[] = {
        {"zip end record", std::string(100, 'x') + "PK" + std::string(20, '\0'), CXT_ZIP},
        {"zip end record, file of 22 bytes", "PK" + std::string(20, '\0'), CXT_ZIP},
        {"49 bytes", std::string(49, 'x'), CXT_NONE},
        {"arc, 12-character name", padded(arc_header(8, name12, 10), 200), CXT_ARC},
        {"arc, 13-character name", padded(arc_header(8, name12 + "X", 10), 200), CXT_NONE},
        {"arc, size past the end", padded(arc_header(8, name12, 201), 200), CXT_NONE},
        {"arc, size equal to the file", padded(arc_header(8, name12, 200), 200), CXT_ARC},
        {"arc, method 10", padded(arc_header(10, "A", 1), 200), CXT_NONE},
        {"arc, method 0", padded(arc_header(0, "A", 1), 200), CXT_NONE},
        {"arc at offset 30", padded(arc_header(2, "A.B", 1), 200, 30), CXT_ARC},
        {"lzh", padded("..-lh5-", 100), CXT_LZH},
        {"lzh needs the closing dash", padded("..-lh5x", 100), CXT_NONE},
        {"arj", padded(bytes({0x60, 0xEA}), 100, 5), CXT_ARJ},
        {"rar", padded(std::string("Rar!\x1A", 5), 100, 7), CXT_RAR},
        {"zoo", padded("ZOO 2.00 Archive.", 100), CXT_ZOO},
        {"first signature wins", padded(bytes({0x60, 0xEA}) + "Rar!\x1A", 100), CXT_ARJ},
        {"signature in the last 10 bytes", padded("ZOO 2", 100, 90), CXT_NONE},
        {"signature just before them", padded("ZOO 2", 100, 89), CXT_ZOO},
        {"beyond the first 32 KiB", padded("ZOO 2", 40000, 33000), CXT_NONE},
        {"in the last 10 bytes of 32 KiB", padded("ZOO 2", 40000, 32760), CXT_NONE},
        {"just inside 32 KiB", padded("ZOO 2", 40000, 32757), CXT_ZOO},
        {"nothing", std::string(1000, 'x'), CXT_NONE},
    };
    // A signature must start before the last 10 bytes of whatever is read. In a 100-byte file,
    // offset 89 is found and 90 is not. In a 40000-byte file only the first 32768 bytes count, so
    // 32757 is found and 32760 and 33000 are not. The earliest signature wins, so ARJ at 0 beats
    // RAR at 2.
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own name, f0, f1 and so on, so no file overwrites another and none
        // has an extension detection could use.
        std::string file = dir.file("f" + std::to_string(n++), c.content);
        EXPECT_EQ(CxIsArchiv(file.c_str()), c.type) << c.what;
    }
}

// The ustar marker at offset 257 decides nothing: the same 1024 bytes count as TAR only when the
// file is named a.tar.
TEST_F(Detect, TarIsKnownByItsNameOnly) {
    std::string tar(1024, '\0');
    tar.replace(257, 5, "ustar");
    EXPECT_EQ(CxIsArchiv(dir.file("a.tar", tar).c_str()), CXT_TAR);
    EXPECT_EQ(CxIsArchiv(dir.file("a", tar).c_str()), CXT_NONE);
    EXPECT_EQ(CxIsArchiv((dir.path() + "missing").c_str()), CXT_NONE);
    EXPECT_EQ(CxIsArchiv(dir.path().c_str()), CXT_NONE);  // a directory
    const std::string fifo = dir.path() + "pipe";
    // ASSERT ends the test if the FIFO could not be made, rather than probing a path that does not
    // exist.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(CxIsArchiv(fifo.c_str()), CXT_NONE);  // answered at once, not waited on
}

// With no packers installed the list is empty. With only pkxarc, argument 0 lists *.ARC and
// argument 1 lists nothing; adding pkarc makes argument 1 list it too.
TEST_F(Detect, ExtensionListFollowsWhatIsInstalled) {
    EXPECT_STREQ(CxGetExtensionString(0), "");
    fake_packer("pkxarc", "");
    EXPECT_STREQ(CxGetExtensionString(0), "*.ARC");
    EXPECT_STREQ(CxGetExtensionString(1), "");
    fake_packer("pkarc", "");
    EXPECT_STREQ(CxGetExtensionString(1), "*.ARC");

    fake_packer("tar", "");
    fake_packer("rar", "");
    // The fake modules supply the other types, and the tar and rar packers add TAR and RAR. All
    // seven then appear in the fixed order checked below.
    use_fake_modules();
    // Kept as a pointer so it can be compared with the second call's result. Because both calls
    // hand back the same storage, its text always shows the latest call.
    const char* first = CxGetExtensionString(0);
    EXPECT_STREQ(first, "*.ARJ;*.ZIP;*.LZH;*.ZOO;*.ARC;*.RAR;*.TAR");
    const char* second = CxGetExtensionString(1);
    EXPECT_EQ(first, second);  // one static buffer
    EXPECT_STREQ(second, "*.ARJ;*.ZIP;*.LZH;*.ZOO;*.ARC;*.RAR;*.TAR");
}
