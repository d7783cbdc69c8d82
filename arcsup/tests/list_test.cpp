// ARCList through the exported procedure.
#include <sys/stat.h>

#include <cstring>

#include "arcsup32.h"
#include "module_fixture.h"

namespace arcsup::test {
namespace {

using arc::test::bytes_of;
using arc::test::text_data;

// Each ARCList call writes into the fixture's listing buffer, which request points lpstrListing
// at, and every message box lands in boxes.
class List : public ModuleTest {};

TEST_F(List, RowsInArchiveOrderWithTheTemplate) {
    auto a = member_of(8, "B.TXT", text_data(5000));
    // A DOS date packs the years since 1980 from bit 9, the month from bit 5 and the day in the
    // low bits. So 20<<9 | 1<<5 | 1 is the first of January of 1980 + 20, and the row prints its
    // year as 100.
    a.dos_date = (20 << 9) | (1 << 5) | 1;  // 01.01.2000
    // A DOS time packs hours from bit 11 and minutes from bit 5: 7<<11 | 3<<5 gives 07:03.
    a.dos_time = (7 << 11) | (3 << 5);
    // Z.BIN is placed first although B.TXT sorts earlier, so the expected rows show that archive
    // order is kept.
    const std::string p = archive("x.arc", {member_of(2, "Z.BIN", bytes_of("zz")), a});
    auto r = request(p);
    ASSERT_EQ(ARCList(&r), 0);
    // B.TXT is method 8, so its third column is the encoded length. The expected prefix is
    // therefore built from a.data.size() rather than a fixed number.
    const std::string expected_b = "B.TXT\t5000\t" + std::to_string(a.data.size()) + "\t";
    auto rows = listing_rows(listing.data());
    ASSERT_EQ(rows.size(), 2u);
    // A stored 2-byte member shows both sizes as 2, a ratio padded to " 0%", and an empty last
    // column.
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"Z.BIN", "2", "2", " 0%", "17.05.124", "12:30", ""}));
    EXPECT_EQ(rows[1][0], "B.TXT");
    EXPECT_EQ(rows[1][4], "01.01.100");
    EXPECT_EQ(rows[1][5], "07:03");
    // Compares the raw text of the second row up to its third column, which catches separators
    // that listing_rows would hide.
    EXPECT_EQ(std::string(listing.data())
                  .substr(std::string(listing.data()).find('\n') + 1, expected_b.size()),
              expected_b);
    // A successful listing raises no message box.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(List, EdgeCasesOfTheRows) {
    ArchiveMember grown = member_of(2, "GROWN", bytes_of("abc"));
    // Three stored bytes against a stated size of two gives (2 - 3) / 2, a ratio of -50%.
    grown.uncompressed_size = 2;  // compressed larger than uncompressed
    // A member of size 0 must still print a ratio of " 0%" instead of dividing by zero.
    ArchiveMember empty = member_of(2, "EMPTY", {});
    // Method 1 is listed like method 2: both sizes are the 20 bytes of its text.
    ArchiveMember old = member_of(1, "OLD.DAT", bytes_of("stored with method 1"));
    auto r = request(archive("x.arc", {grown, empty, old}));
    ASSERT_EQ(ARCList(&r), 0);
    auto rows = listing_rows(listing.data());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][3], "-50%");
    EXPECT_EQ(rows[1][1], "0");
    EXPECT_EQ(rows[1][3], " 0%");
    EXPECT_EQ(rows[2][1], "20");
    EXPECT_EQ(rows[2][2], "20");
    EXPECT_EQ(rows[2][3], " 0%");
}

struct MaskListCase {
    const char* mask;
    std::vector<std::string> names;
};

// Each case gives a mask and the names it must list, in archive order.
class ListMask : public List, public ::testing::WithParamInterface<MaskListCase> {};

TEST_P(ListMask, SelectsTheMembers) {
    const std::string p = archive(
        "x.arc", {member_of(2, "README.TXT", bytes_of("a")), member_of(2, "READ.TX", bytes_of("b")),
                  member_of(2, "MAKEFILE", bytes_of("c")), member_of(2, "CODE.C", bytes_of("d"))});
    auto r = request(p, GetParam().mask);
    ASSERT_EQ(ARCList(&r), 0);
    std::vector<std::string> names;
    for (const auto& row : listing_rows(listing.data())) names.push_back(row[0]);
    EXPECT_EQ(names, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListMask,
    ::testing::Values(MaskListCase{nullptr, {"README.TXT", "READ.TX", "MAKEFILE", "CODE.C"}},
                      MaskListCase{"README.TXT", {"README.TXT"}}, MaskListCase{"*", {"MAKEFILE"}},
                      MaskListCase{"*.T*", {"README.TXT", "READ.TX"}},
                      MaskListCase{"code.c", {"CODE.C"}}, MaskListCase{"NOTHING", {}}));

TEST_F(List, ArchiveNamesAndWildcards) {
    const auto one = member_of(2, "ONE", bytes_of("1"));
    const auto two = member_of(2, "TWO", bytes_of("2"));
    archive("a1.arc", {one});
    archive("a2.arc", {two});
    archive(".hidden.arc", {one});

    // a?.arc matches a1.arc and a2.arc, and their rows follow one another in a single listing.
    auto r = request(path("a?.arc"));  // several archives: rows one after another
    ASSERT_EQ(ARCList(&r), 0);
    auto rows = listing_rows(listing.data());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "ONE");
    EXPECT_EQ(rows[1][0], "TWO");

    // Each of these returns 0 with an empty listing: a missing file, a name starting with a dot,
    // and a wildcard that matches no archive.
    for (const std::string& name : {path("missing.arc"), path(".hidden.arc"), path("*.zip")}) {
        auto m = request(name);
        EXPECT_EQ(ARCList(&m), 0) << name;
        EXPECT_EQ(listing[0], '\0') << name;
    }
    // Naming the same archive with backslashes as separators must still list its one row.
    std::string dos_path = path("a1.arc");
    for (char& c : dos_path)
        if (c == '/') c = '\\';
    auto dos = request(dos_path);
    ASSERT_EQ(ARCList(&dos), 0);
    EXPECT_EQ(listing_rows(listing.data()).size(), 1u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(List, EndMarkerEndsTheListing) {
    // Two complete archives back to back; the first one's end marker must stop the listing before
    // member B.
    Bytes bytes = arc::test::write_archive({member_of(2, "A", bytes_of("a"))});
    const Bytes trailing = arc::test::write_archive({member_of(2, "B", bytes_of("b"))});
    bytes.insert(bytes.end(), trailing.begin(), trailing.end());
    write_bytes(path("x.arc"), bytes);
    auto r = request(path("x.arc"));
    ASSERT_EQ(ARCList(&r), 0);
    EXPECT_EQ(listing_rows(listing.data()).size(), 1u);
}

TEST_F(List, WithoutEndMarkerTheFileEndEndsTheListing) {
    Bytes bytes = arc::test::write_archive({member_of(2, "A", bytes_of("a"))});
    // Cutting the last two bytes removes the end marker, so the listing must stop at the end of
    // the file instead.
    bytes.resize(bytes.size() - 2);
    write_bytes(path("x.arc"), bytes);
    auto r = request(path("x.arc"));
    ASSERT_EQ(ARCList(&r), 0);
    EXPECT_EQ(listing_rows(listing.data()).size(), 1u);
}

// Damaged archives: the box, result 2021 and an empty listing.
struct DamageCase {
    const char* what;
    Bytes bytes;
};

// Overwrites four bytes starting at offset 15 with compressed, least significant byte first. For
// example, 100000 (0x000186A0) becomes A0 86 01 00.
Bytes with_size(Bytes b, std::uint32_t compressed) {
    for (int i = 0; i < 4; ++i) b[15 + i] = static_cast<std::uint8_t>(compressed >> (8 * i));
    return b;
}

TEST_F(List, DamagedArchivesAreReported) {
    const Bytes good = arc::test::write_archive(
        {member_of(2, "A", bytes_of("aaaa")), member_of(2, "B", bytes_of("bbbb"))});
    // For each damaged file, ARCList must return CX_BROKEN_ARCHIVE, leave the listing empty and
    // show exactly one box.
    const std::vector<DamageCase> cases = {
        {"no marker", bytes_of("PK\x03\x04 not an arc archive")},
        {"size beyond the file", with_size(good, 100000)},
        {"garbage where the second header belongs",
         [&] {
             Bytes b = good;
             b[33] = 'X';
             return b;
         }()},
    };
    for (const DamageCase& c : cases) {
        // Cleared per case, so the count of one is checked for each case on its own.
        boxes.clear();
        write_bytes(path("bad.arc"), c.bytes);
        auto r = request(path("bad.arc"));
        EXPECT_EQ(ARCList(&r), CX_BROKEN_ARCHIVE) << c.what;
        EXPECT_EQ(listing[0], '\0') << c.what;
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].text, path("bad.arc") + " ist kein Archiv oder beschädigt");
        EXPECT_EQ(boxes[0].caption, "ARCSUP.DLL");
        EXPECT_EQ(boxes[0].style, MB_ICONERROR);
        // The box has no owner window, the module name as caption and the error icon.
        EXPECT_EQ(boxes[0].owner, nullptr);
    }
}

// What a block declares decides what the module reads and writes: a block
// too short for dwListingSize gets the classic 65535-byte listing, one too
// short for dwListingNeeded never sees that field written, and every block
// gets the first rows that fit, whole, and never a byte past its buffer.
struct DeclaredSizeCase {
    // Text naming the case, used in failure messages.
    const char* what;
    // Put into dwSize, so the module sees a block of this declared length.
    DWORD block_size;
    // The listing size declared: a number, or relative to the whole listing.
    enum Size { Given, WholeMinusOne, Whole } size_kind;
    // Used only when size_kind is Given.
    DWORD listing_size;
    int members;
};

class DeclaredListingSize : public List, public ::testing::WithParamInterface<DeclaredSizeCase> {
protected:
    // Names run M0000000.TXT, M0000001.TXT and so on, so all rows have the same length and the
    // member count alone decides how much of a buffer the listing fills.
    std::string archive_of(int members) {
        std::vector<ArchiveMember> list;
        for (int i = 0; i < members; ++i) {
            char name[16];
            // The modulo keeps the number to seven digits, so the 12-character name fits in
            // name[16].
            std::snprintf(name, sizeof name, "M%07d.TXT", i % 10000000);
            list.push_back(member_of(2, name, bytes_of("x")));
        }
        return archive("m" + std::to_string(members) + ".arc", list);
    }
    // The whole listing, through a block roomy enough for it.
    std::string whole_listing(const std::string& archive) {
        // An 8 MiB buffer (8 << 20), far larger than the 2000-row listings these cases build.
        std::vector<char> roomy(8 << 20);
        auto r = request(archive);
        r.lpstrListing = roomy.data();
        r.dwListingSize = static_cast<DWORD>(roomy.size());
        EXPECT_EQ(ARCList(&r), 0);
        // dwListingNeeded counts the terminating zero, hence strlen + 1.
        EXPECT_EQ(r.dwListingNeeded, std::strlen(roomy.data()) + 1);
        return roomy.data();
    }
};

TEST_P(DeclaredListingSize, FirstRowsThatFitAndTheWholeSizeWhereDeclared) {
    // The canary shows whether dwListingNeeded was written. The guard byte fills memory past the
    // capacity to catch any write beyond it.
    constexpr DWORD kCanary = 0xA5A5A5A5u;
    constexpr char kGuard = '\x7f';
    const DeclaredSizeCase& c = GetParam();
    const std::string p = archive_of(c.members);
    const std::string whole = whole_listing(p);

    auto r = request(p);
    r.dwSize = c.block_size;
    r.dwListingSize = c.size_kind == DeclaredSizeCase::Given           ? c.listing_size
                      : c.size_kind == DeclaredSizeCase::WholeMinusOne ? DWORD(whole.size())
                                                                       : DWORD(whole.size() + 1);
    r.dwListingNeeded = kCanary;
    // The expectation: dwListingSize is read only from blocks of at least 96 bytes, and
    // dwListingNeeded is written only into blocks of at least 100.
    const bool size_read = c.block_size >= 96;
    const bool needed_written = c.block_size >= 100;
    // When the size is unread or zero, the capacity falls back to CX_LISTING_SIZE. For example, a
    // 42-byte block declaring 7 gets CX_LISTING_SIZE.
    const std::size_t capacity =
        size_read && r.dwListingSize != 0 ? r.dwListingSize : CX_LISTING_SIZE;
    // Leaves 64 guard bytes after the capacity.
    listing.assign(capacity + 64, kGuard);
    r.lpstrListing = listing.data();

    ASSERT_EQ(ARCList(&r), 0) << c.what;
    const std::size_t length = std::strlen(listing.data());
    // Must be strictly below the capacity, to leave room for the terminating zero.
    ASSERT_LT(length, capacity) << c.what;
    EXPECT_EQ(whole.substr(0, length), std::string(listing.data())) << c.what;
    // Only whole rows are written: the text is empty or ends with a newline.
    EXPECT_TRUE(length == 0 || listing[length - 1] == '\n') << c.what;
    // The next row would not have fitted.
    if (length < whole.size()) {
        // If the next row's newline is at index n, that row needed n + 2 bytes including the zero.
        // For example, a newline at 79 needs 81 bytes, which must exceed a capacity of, say, 60.
        EXPECT_GT(whole.find('\n', length) + 2, capacity) << c.what;
    }
    for (std::size_t i = capacity; i < listing.size(); ++i)
        ASSERT_EQ(listing[i], kGuard) << c.what << ": written past the buffer at " << i;
    EXPECT_EQ(r.dwListingNeeded, needed_written ? whole.size() + 1 : kCanary) << c.what;
}

// "one byte" leaves room only for the zero, so the listing is empty. WholeMinusOne drops the last
// row, and Whole fits every row. The 100-byte block is the shortest that still gets
// dwListingNeeded.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeclaredListingSize,
    ::testing::Values(
        DeclaredSizeCase{"4-byte block, size field not read", 4, DeclaredSizeCase::Given, 7, 3},
        DeclaredSizeCase{"42-byte block", 42, DeclaredSizeCase::Given, 7, 3},
        DeclaredSizeCase{"96-byte block, size 0: classic", 96, DeclaredSizeCase::Given, 0, 3},
        DeclaredSizeCase{"96-byte block, classic buffer full", 96, DeclaredSizeCase::Given, 0,
                         2000},
        DeclaredSizeCase{"96-byte block reads the size only", 96, DeclaredSizeCase::Given, 60, 3},
        DeclaredSizeCase{"full block, classic buffer full", sizeof(ArchiveRequest),
                         DeclaredSizeCase::Given, 0, 2000},
        DeclaredSizeCase{"full block, one byte", sizeof(ArchiveRequest), DeclaredSizeCase::Given, 1,
                         3},
        DeclaredSizeCase{"full block, one row", sizeof(ArchiveRequest), DeclaredSizeCase::Given, 60,
                         3},
        DeclaredSizeCase{"full block, one byte short", sizeof(ArchiveRequest),
                         DeclaredSizeCase::WholeMinusOne, 0, 2000},
        DeclaredSizeCase{"full block, exactly whole", sizeof(ArchiveRequest),
                         DeclaredSizeCase::Whole, 0, 2000},
        DeclaredSizeCase{"block ending after the needed field", 100,
                         DeclaredSizeCase::WholeMinusOne, 0, 2000},
        DeclaredSizeCase{"no members", sizeof(ArchiveRequest), DeclaredSizeCase::Given, 1, 0}));

TEST_F(List, NullArgumentsAreRefused) {
    auto r = request(path("x.arc"));
    // A null listing pointer and a null block are both refused with CX_ILLEGAL_PARAMETERS. They
    // raise no box, as the single box counted below shows.
    r.lpstrListing = nullptr;
    EXPECT_EQ(ARCList(&r), CX_ILLEGAL_PARAMETERS);
    EXPECT_EQ(ARCList(nullptr), CX_ILLEGAL_PARAMETERS);
    auto no_name = request("");
    no_name.lpstrArchive = nullptr;
    // A null archive name is a different failure: CX_IO_ERROR plus one box.
    EXPECT_EQ(ARCList(&no_name), CX_IO_ERROR);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unkorrekter Archivname");
}

TEST_F(List, ReadOnlyArchiveLists) {
    const std::string p = archive("ro.arc", {member_of(2, "A", bytes_of("a"))});
    // Mode 0444 makes the archive read-only, so listing must work without write access.
    chmod(p.c_str(), 0444);
    auto r = request(p);
    EXPECT_EQ(ARCList(&r), 0);
    EXPECT_EQ(listing_rows(listing.data()).size(), 1u);
}

}  // namespace
}  // namespace arcsup::test
