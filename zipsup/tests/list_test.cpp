// ZIPList: the rows of every kind of member, member selection, the sized
// listing and the failures.
#include <cmath>
#include <filesystem>

#include "zip_fixture.h"
#include "zipsup32.h"

namespace zipsup::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class ListTest : public ZipTest {
protected:
    // Checks the return code against expected, then parses the fixture's listing buffer into rows
    // of fields.
    Rows list(const std::string& archive, const char* files = nullptr, int expected = 0) {
        ArchiveRequest r = request(archive, files);
        EXPECT_EQ(ZIPList(&r), expected);
        return listing_rows(listing.data());
    }
};

TEST_F(ListTest, RowsInArchiveOrderWithSixFields) {
    const std::string text(10000, 'a');
    const std::string a = archive("kinds.zip", {
                                                   {"stored.txt", "0123456789", ZIP_CM_STORE},
                                                   {"deflated.txt", text, ZIP_CM_DEFLATE},
                                                   {"dir/", ""},
                                                   {"dir/in dir.txt", "x", ZIP_CM_STORE},
                                                   {"empty.txt", "", ZIP_CM_STORE},
                                                   {"\xc3\xa4rger \xe2\x82\xac.txt", "u"},
                                               });
    const Rows rows = list(a);
    ASSERT_EQ(rows.size(), 6u);
    // Fields are name, size, compressed size, ratio, date and time. A stored 10-byte member saves
    // 0%.
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"stored.txt", "10", "10", "0%", "03-01-21", "14:05"}));
    EXPECT_EQ(rows[1][0], "deflated.txt");
    EXPECT_EQ(rows[1][1], "10000");
    const long compressed = std::stol(rows[1][2]);
    EXPECT_LT(compressed, 100);
    // The ratio is 100 minus compressed bytes per 100 original bytes, rounded. For example, 40
    // bytes out of 10000 give lround(100 - 0.4) = 100%.
    EXPECT_EQ(rows[1][3], std::to_string(std::lround(100.0 - compressed / 100.0)) + "%");
    EXPECT_EQ(rows[2][0], "dir/");
    EXPECT_EQ(rows[2][1], "0");
    EXPECT_EQ(rows[3][0], "dir/in dir.txt");
    EXPECT_EQ(rows[4],
              (std::vector<std::string>{"empty.txt", "0", "0", "0%", "03-01-21", "14:05"}));
    EXPECT_EQ(rows[5][0], "\xc3\xa4rger \xe2\x82\xac.txt");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ListTest, NamesWithTabOrLineBreakKeepTheRowWhole) {
    const std::string a =
        archive("odd.zip", {{"tab\there.txt", "1"}, {"line\nbreak.txt", "2"}, {"ok", "3"}});
    const Rows rows = list(a);
    ASSERT_EQ(rows.size(), 3u);
    // A tab or line break would split a field or a row, so each one becomes "?".
    EXPECT_EQ(rows[0][0], "tab?here.txt");
    EXPECT_EQ(rows[1][0], "line?break.txt");
    for (const auto& row : rows) EXPECT_EQ(row.size(), 6u);
}

TEST_F(ListTest, MembersSelectedByPatterns) {
    const std::string a = archive("sel.zip", {{"README", "r"},
                                              {"a.txt", "a"},
                                              {"b.TXT", "b"},
                                              {"docs/a.txt", "d"},
                                              {"with blank.txt", "w"},
                                              {"Mixed.Case", "m"}});
    struct Case {
        const char* files;
        std::vector<std::string> names;
    } cases[] = {
        {nullptr, {"README", "a.txt", "b.TXT", "docs/a.txt", "with blank.txt", "Mixed.Case"}},
        {"*.*", {"README", "a.txt", "b.TXT", "docs/a.txt", "with blank.txt", "Mixed.Case"}},
        {"*", {"README", "a.txt", "b.TXT", "docs/a.txt", "with blank.txt", "Mixed.Case"}},
        {"a.txt", {"a.txt"}},
        {"*.txt", {"a.txt", "docs/a.txt", "with blank.txt"}},  // exact bytes first
        {"*.TXT", {"b.TXT"}},
        {"docs/*", {"docs/a.txt"}},
        {"docs\\a.txt", {"docs/a.txt"}},  // '\' as a separator when nothing matches exactly
        {"?.txt", {"a.txt"}},
        {"\"with blank.txt\"", {"with blank.txt"}},
        {"\"with blank.txt\" README", {"README", "with blank.txt"}},
        {"mixed.case", {"Mixed.Case"}},  // no exact match: compared without case
        {"with", {}},
        {"a.tx", {}},
        {"nothing*", {}},
    };
    // "with" and "a.tx" select nothing, so a pattern has to cover a member's whole name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files ? c.files : "(null)");
        std::vector<std::string> names;
        for (const auto& row : list(a, c.files)) names.push_back(row[0]);
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(ListTest, SizedListingHoldsWholeRowsAndTellsTheExactNeed) {
    std::vector<Member> members;
    for (int i = 0; i < 50; ++i) members.push_back({"member-" + std::to_string(i) + ".bin", "x"});
    const std::string a = archive("many.zip", members);
    ArchiveRequest full = request(a);
    ASSERT_EQ(ZIPList(&full), 0);
    const std::string whole(listing.data());
    // The needed size counts the terminating NUL, so it is the text length plus one.
    EXPECT_EQ(full.dwListingNeeded, whole.size() + 1);

    for (DWORD size : {1u, 10u, 100u, 1000u, static_cast<DWORD>(whole.size()),
                       static_cast<DWORD>(whole.size() + 1)}) {
        SCOPED_TRACE(size);
        // 16 guard bytes of 0x7f past the declared size show any write beyond it.
        std::vector<char> small(size + 16, '\x7f');
        ArchiveRequest r = request(a);
        r.lpstrListing = small.data();
        r.dwListingSize = size;
        ASSERT_EQ(ZIPList(&r), 0);
        EXPECT_EQ(r.dwListingNeeded, whole.size() + 1);
        const std::string got(small.data());
        // The text is strictly shorter than the size, leaving room for the NUL, and ends on a row
        // boundary. Even a size equal to the text length drops the last row, because the NUL needs
        // one more byte.
        EXPECT_LT(got.size(), size);
        EXPECT_EQ(whole.compare(0, got.size(), got), 0);
        EXPECT_TRUE(got.empty() || got.back() == '\n');
        EXPECT_EQ(small[size], '\x7f');
    }

    // A block too short for the size fields gets the whole listing and
    // nothing written beyond its declared size.
    ArchiveRequest old_block = request(a);
    old_block.dwSize = 4;
    old_block.dwListingNeeded = 777;
    ASSERT_EQ(ZIPList(&old_block), 0);
    EXPECT_EQ(std::string(listing.data()), whole);
    EXPECT_EQ(old_block.dwListingNeeded, 777u);
}

TEST_F(ListTest, ListingMakesNoCallbackCalls) {
    const std::string a = archive("cb.zip", {{"a", std::string(300000, 'z')}});
    ArchiveRequest r = logged_request(a);
    ASSERT_EQ(ZIPList(&r), 0);
    // Even 300000 bytes of data produce no progress or poll calls when only listing.
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(ListTest, FailuresGiveCodesAndAnEmptyListing) {
    const std::string good = archive("good.zip", {{"a.txt", std::string(5000, 'q')}});
    const std::string bytes = read_text(good);
    write_text(path("cut.zip"), bytes.substr(0, bytes.size() - 10));
    write_text(path("text.zip"), "this is not an archive at all, just some text\n");
    // A text file and a folder named .zip both count as broken rather than missing.
    std::filesystem::create_directories(path("folder.zip"));
    struct Case {
        std::string archive;
        int code;
    } cases[] = {
        {path("missing.zip"), CX_ARCHIVE_NOT_FOUND},
        {path("cut.zip"), CX_BROKEN_ARCHIVE},
        {path("text.zip"), CX_BROKEN_ARCHIVE},
        {path("folder.zip"), CX_BROKEN_ARCHIVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        boxes.clear();
        // Both values are preset so the checks show that a failure resets them: an empty listing
        // and a need of 1, for the NUL alone.
        listing[0] = 'x';
        ArchiveRequest r = request(c.archive);
        r.dwListingNeeded = 12345;
        EXPECT_EQ(ZIPList(&r), c.code);
        EXPECT_EQ(listing[0], '\0');
        EXPECT_EQ(r.dwListingNeeded, 1u);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "ZIP");
        EXPECT_NE(boxes[0].text.find(c.archive), std::string::npos);
    }
    ArchiveRequest no_listing = request(good);
    no_listing.lpstrListing = nullptr;
    // A null listing buffer gives CX_ILLEGAL_PARAMETERS even for a good archive.
    EXPECT_EQ(ZIPList(&no_listing), CX_ILLEGAL_PARAMETERS);
}

TEST_F(ListTest, ArchiveWithoutMembersListsEmpty) {
    // The end-of-central-directory signature followed by 18 zero bytes is the 22-byte record of an
    // archive with no members and no comment.
    write_text(path("empty.zip"), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    EXPECT_TRUE(list(path("empty.zip")).empty());
    EXPECT_EQ(listing[0], '\0');
}

}  // namespace
}  // namespace zipsup::test
