// The WMF reader and writer, the placeable header and EnumMetaSize.
#include <gtest/gtest.h>

#include "metafile_records.h"
#include "mirv32.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/objects.h"
#include "platform/le_bytes.h"
#include "test_files.h"

namespace rec = platform::gdi::record;

namespace {

// Records a metafile in anisotropic mode whose window origin and extent records give the box that
// the writer and EnumMetaSize read back; the line to the extent adds drawing records after them.
// The caller owns the returned handle and must delete it.
HMETAFILE window_metafile(int org_x, int org_y, int ext_x, int ext_y) {
    HDC dc = CreateMetaFileA(nullptr);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, org_x, org_y, nullptr);
    SetWindowExtEx(dc, ext_x, ext_y, nullptr);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, ext_x, ext_y);
    return CloseMetaFile(dc);
}

// Builds the 22-byte placeable header: key at offset 0, a zero handle word at 4, left, top, right
// and bottom at 6, 8, 10 and 12, units per inch at 14, four zero reserved bytes at 16 and a word
// at 20 in the checksum's place (4+2+8+2+4+2 = 22).
std::vector<std::uint8_t> placeable(int l, int t, int r, int b, unsigned inch) {
    std::vector<std::uint8_t> h;
    put32(h, 0x9AC6CDD7);
    put16(h, 0);
    put16(h, static_cast<unsigned>(l));
    put16(h, static_cast<unsigned>(t));
    put16(h, static_cast<unsigned>(r));
    put16(h, static_cast<unsigned>(b));
    put16(h, inch);
    put32(h, 0);
    put16(h, 0x1234);  // not checked by the reader
    return h;
}

// Takes the first vector by value so the appended result is built in that copy and returned
// without touching the caller's vector.
std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Without the key at offset 0 the file is taken as a bare metafile: its bits come back unchanged
// and the info block is not written, which the sentinel 77 surviving in inch shows.
TEST(WmfReader, PlainMetafileFromOffsetZeroLeavesTheInfoUntouched) {
    ScratchDir dir;
    HMETAFILE mf = window_metafile(0, 0, 100, 50);
    std::vector<std::uint8_t> bits = bits_of(mf);
    IPPICTUREINFO info{};
    info.inch = 77;
    IPRESULT r = ipWmf2Meta(dir.write("p.wmf", bits).c_str(), 0, nullptr, &info);
    // The result carries either an error code or a metafile handle; only values above IPE_LAST are
    // handles.
    ASSERT_GT(r, IPE_LAST);
    EXPECT_EQ(bits_of(reinterpret_cast<HMETAFILE>(r)), bits);
    EXPECT_EQ(info.inch, 77);
    DeleteMetaFile(reinterpret_cast<HMETAFILE>(r));
    DeleteMetaFile(mf);
}

TEST(WmfReader, PlaceableHeaderFillsTheInfoBlock) {
    ScratchDir dir;
    HMETAFILE mf = window_metafile(0, 0, 2000, 1000);
    IPPICTUREINFO info;
    // The 0xEE fill shows that the reader writes every field, the reserved bytes included, which
    // the loop below expects as zeros.
    std::memset(&info, 0xEE, sizeof info);
    IPRESULT r = ipWmf2Meta(
        dir.write("p.wmf", concat(placeable(0, 0, 2000, 1000, 1000), bits_of(mf))).c_str(), 0,
        nullptr, &info);
    ASSERT_GT(r, IPE_LAST);
    EXPECT_EQ(info.left, 0);
    EXPECT_EQ(info.top, 0);
    EXPECT_EQ(info.right, 2000);
    EXPECT_EQ(info.bottom, 1000);
    EXPECT_EQ(info.inch, 1000);
    for (BYTE b : info.reserved) EXPECT_EQ(b, 0);
    // The placeable header is stripped, so the handle holds exactly the bytes that follow the
    // 22-byte header.
    EXPECT_EQ(bits_of(reinterpret_cast<HMETAFILE>(r)), bits_of(mf));
    DeleteMetaFile(reinterpret_cast<HMETAFILE>(r));
    DeleteMetaFile(mf);
}

TEST(WmfReader, HeaderWordsAndHostileRecordsTable) {
    // Builds an 18-byte metafile header whose first word is the type and second the header size in
    // words; the table shows that only types 1 and 2 with a size of 9 words (18 bytes) are
    // accepted.
    auto header = [](unsigned type, unsigned words, unsigned objects) {
        std::vector<std::uint8_t> h;
        put16(h, type);
        put16(h, words);
        put16(h, 0x300);
        put32(h, 0);
        put16(h, objects);
        put32(h, 0);
        put16(h, 0);
        return h;
    };
    // A record is its size in 16-bit words as a 32-bit value, then the function word, then its
    // parameters; a 3-word record with function 0 ends the metafile.
    auto record = [](std::uint32_t words, unsigned function, std::vector<unsigned> params) {
        std::vector<std::uint8_t> r;
        put32(r, words);
        put16(r, function);
        for (unsigned p : params) put16(r, p);
        return r;
    };
    std::vector<std::uint8_t> eof = record(3, 0, {});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        IPRESULT expected;  // 0: a metafile
    } cases[] = {
        {"words 1 and 9", concat(header(1, 9, 0), eof), 0},
        {"words 2 and 9", concat(header(2, 9, 0), eof), 0},
        {"words 3 and 9", concat(header(3, 9, 0), eof), IPE_NOWMF},
        {"words 1 and 8", concat(header(1, 8, 0), eof), IPE_NOWMF},
        {"empty file", {}, IPE_NOWMF},
        {"header only, cut", std::vector<std::uint8_t>{1, 0, 9, 0}, IPE_NOWMF},
        {"record past the end", concat(header(1, 9, 0), record(40, rec::kLineTo, {1, 2})),
         IPE_NOWMF},
        {"object index out of range",
         concat(concat(header(1, 9, 1), record(4, rec::kSelectObject, {3})), eof), IPE_NOWMF},
        {"placeable header then garbage", concat(placeable(0, 0, 1, 1, 96), {9, 9, 9, 9}),
         IPE_NOWMF},
        {"placeable header alone", placeable(0, 0, 1, 1, 96), IPE_NOWMF},
        {"bitmap file", {'B', 'M', 0, 0, 0, 0}, IPE_NOWMF},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        IPRESULT r = ipWmf2Meta(dir.write("c.wmf", c.bytes).c_str(), 0, nullptr, nullptr);
        // A zero expectation means a handle; it is deleted only on success, so an error code is
        // never passed to DeleteMetaFile.
        if (c.expected == 0) {
            EXPECT_GT(r, IPE_LAST) << c.name;
            if (r > IPE_LAST) DeleteMetaFile(reinterpret_cast<HMETAFILE>(r));
        } else {
            EXPECT_EQ(r, c.expected) << c.name;
        }
    }
    // A file that cannot be opened gives IPE_OPEN, distinct from IPE_NOWMF for unreadable content.
    EXPECT_EQ(ipWmf2Meta(dir.path("missing.wmf").c_str(), 0, nullptr, nullptr), IPE_OPEN);
}

// Keeps the first 11 little-endian words of a written file raw for the key and checksum checks,
// plus typed copies of the box, units and checksum.
struct Head {
    std::int16_t left, top, right, bottom;
    std::uint16_t inch, checksum;
    std::uint16_t words[11];
};

Head read_head(const std::vector<std::uint8_t>& file) {
    Head h{};
    for (int i = 0; i < 11; ++i)
        h.words[i] = platform::load_u16(file, 2 * static_cast<std::size_t>(i));
    // The cast to a signed 16-bit value brings negative coordinates back, e.g. a stored 0xFFFB
    // reads as -5.
    h.left = static_cast<std::int16_t>(h.words[3]);
    h.top = static_cast<std::int16_t>(h.words[4]);
    h.right = static_cast<std::int16_t>(h.words[5]);
    h.bottom = static_cast<std::int16_t>(h.words[6]);
    h.inch = h.words[7];
    h.checksum = h.words[10];
    return h;
}

TEST(WmfWriter, BoxFromTheWindowRecordsWithoutAnInfoBlock) {
    ScratchDir dir;
    HMETAFILE mf = window_metafile(0, 0, 2000, 1000);
    std::string out = dir.path("o.wmf");
    ASSERT_EQ(ipMeta2Wmf(out.c_str(), 0, nullptr, mf, nullptr), 0);
    std::vector<std::uint8_t> file = read_file(out);
    // Even without an info block the writer adds the 22-byte header, taking the box from the
    // window records and defaulting units per inch to 254.
    ASSERT_EQ(file.size(), 22 + bits_of(mf).size());
    Head h = read_head(file);
    EXPECT_EQ(h.words[0], 0xCDD7);
    EXPECT_EQ(h.words[1], 0x9AC6);
    EXPECT_EQ(h.words[2], 0);
    EXPECT_EQ(h.left, 0);
    EXPECT_EQ(h.top, 0);
    EXPECT_EQ(h.right, 2000);
    EXPECT_EQ(h.bottom, 1000);
    EXPECT_EQ(h.inch, 254);
    std::uint16_t x = 0;
    // The checksum is the XOR of the ten words before it.
    for (int i = 0; i < 10; ++i) x ^= h.words[i];
    EXPECT_EQ(h.checksum, x);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 22, file.end()), bits_of(mf));
    DeleteMetaFile(mf);
}

TEST(WmfWriter, InfoBlockWithUnitsGivesTheBox) {
    ScratchDir dir;
    HMETAFILE mf = window_metafile(0, 0, 10, 10);
    IPPICTUREINFO info{};
    info.left = -5;
    info.top = 7;
    info.right = 300;
    info.bottom = 400;
    info.inch = 1440;
    std::string out = dir.path("o.wmf");
    ASSERT_EQ(ipMeta2Wmf(out.c_str(), 0, nullptr, mf, &info), 0);
    Head h = read_head(read_file(out));
    EXPECT_EQ(h.left, -5);
    EXPECT_EQ(h.bottom, 400);
    EXPECT_EQ(h.inch, 1440);
    // An info block without units falls back to the window records.
    info.inch = 0;
    ASSERT_EQ(ipMeta2Wmf(out.c_str(), 0, nullptr, mf, &info), 0);
    h = read_head(read_file(out));
    EXPECT_EQ(h.right, 10);
    EXPECT_EQ(h.inch, 254);
    DeleteMetaFile(mf);
}

TEST(WmfWriter, FailuresTable) {
    ScratchDir dir;
    HMETAFILE mf = window_metafile(0, 0, 10, 10);
    // A path whose directory does not exist fails at open.
    EXPECT_EQ(ipMeta2Wmf(dir.path("no/dir.wmf").c_str(), 0, nullptr, mf, nullptr), IPE_OPEN);
    EXPECT_EQ(ipMeta2Wmf(dir.path("o.wmf").c_str(), 0, nullptr, nullptr, nullptr), IPE_MEMORY);
    // Writes go to the file unbuffered, so a full disk fails the write of the
    // bits (step 3), not the close.
    EXPECT_EQ(ipMeta2Wmf("/dev/full", 0, nullptr, mf, nullptr), IPE_WRITE);
    DeleteMetaFile(mf);
}

// The box and units written from the info block come back through the reader; comparing the whole
// struct also requires the reserved bytes to be zero on both sides, which in{} and back{}
// guarantee.
TEST(WmfRoundTrip, WriterThenReaderKeepsBoxAndUnits) {
    ScratchDir dir;
    HMETAFILE mf = window_metafile(100, 200, 1000, 500);
    IPPICTUREINFO in{};
    in.left = 100;
    in.top = 200;
    in.right = 1100;
    in.bottom = 700;
    in.inch = 576;
    std::string out = dir.path("r.wmf");
    ASSERT_EQ(ipMeta2Wmf(out.c_str(), 0, nullptr, mf, &in), 0);
    IPPICTUREINFO back{};
    IPRESULT r = ipWmf2Meta(out.c_str(), 0, nullptr, &back);
    ASSERT_GT(r, IPE_LAST);
    EXPECT_EQ(std::memcmp(&in, &back, sizeof in), 0);
    // Records are compared rather than raw bits.
    EXPECT_EQ(records_of(reinterpret_cast<HMETAFILE>(r)), records_of(mf));
    DeleteMetaFile(reinterpret_cast<HMETAFILE>(r));
    DeleteMetaFile(mf);
}

// The box's left and top come from the origin and right and bottom from origin plus extent,
// whichever comes first: extent 100,50 then origin -10,-20 gives -10,-20,90,30. The sum wraps in
// 16 bits: 30000+10000 = 40000, stored as 40000-65536 = -25536.
TEST(EnumMetaSize, OriginMovesTheBoxExtentSizesIt) {
    struct Step {
        bool origin;
        int x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::int16_t l, t, r, b;
    } cases[] = {
        {"extent only", {{false, 2000, 1000}}, 0, 0, 2000, 1000},
        {"origin then extent", {{true, 10, 20}, {false, 100, 50}}, 10, 20, 110, 70},
        {"extent then origin keeps the size",
         {{false, 100, 50}, {true, -10, -20}},
         -10,
         -20,
         90,
         30},
        {"negative extent", {{false, 100, -50}}, 0, 0, 100, -50},
        {"sixteen-bit wrap", {{true, 30000, 0}, {false, 10000, 1}}, 30000, 0, -25536, 1},
    };
    for (const Case& c : cases) {
        HDC dc = CreateMetaFileA(nullptr);
        for (const Step& s : c.steps) {
            if (s.origin)
                SetWindowOrgEx(dc, s.x, s.y, nullptr);
            else
                SetWindowExtEx(dc, s.x, s.y, nullptr);
        }
        HMETAFILE mf = CloseMetaFile(dc);
        // The data is a placeable header being built: key, handle, then the box.
        std::vector<std::uint8_t> header = placeable(0, 0, 0, 0, 254);
        // EnumMetaSize receives the header buffer through the LPARAM and writes the box into it in
        // place; the 254 at offset 14 must come through untouched.
        EnumMetaFile(nullptr, mf, EnumMetaSize, reinterpret_cast<LPARAM>(header.data()));
        auto at = [&](std::size_t offset) { return platform::load_i16(header, offset); };
        EXPECT_EQ(at(6), c.l) << c.name;
        EXPECT_EQ(at(8), c.t) << c.name;
        EXPECT_EQ(at(10), c.r) << c.name;
        EXPECT_EQ(at(12), c.b) << c.name;
        EXPECT_EQ(at(14), 254) << c.name;
        DeleteMetaFile(mf);
    }
}

}  // namespace
