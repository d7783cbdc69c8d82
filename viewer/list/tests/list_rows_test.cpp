// Listing lines into rows: line ends, long lines, missing and extra fields,
// routing and icons, opening a member by double-click.
#include "list_fixture.h"
#include "list_ids.h"
#include "platform/framework/framework_ids.h"

namespace {

using Columns = std::vector<std::string>;

// Gathers all kColumns columns so a whole row is compared at once; the cases expect an absent
// field as an empty string.
Columns columns_of(const TTolvaneLine& line) {
    Columns out;
    for (std::size_t i = 0; i < TTolvaneLine::kColumns; ++i) out.emplace_back(line.Column(i));
    return out;
}

// A name of `length` bytes in folders, ending in ".c".
std::string long_tar_name(std::size_t length) {
    // This prefix is 41 bytes. The 'x' padding stops two bytes short of `length` so that ".c"
    // lands exactly on it: 300 gives 41 + 257 x's + ".c". A length under 43 still yields the
    // 43-byte minimum.
    std::string name = "linux-6.1/drivers/gpu/drm/amd/display/dc/";
    while (name.size() + 2 < length) name += 'x';
    return name + ".c";
}

// `what` is only a label, `listing` becomes the contents of the fake archive, and `rows` are the
// expected columns of each row.
struct RowsCase {
    const char* what;
    std::string listing;
    std::vector<Columns> rows;  // in list order
};

class ListingRows : public ListTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(ListingRows, BecomeTheseRows) {
    const RowsCase& c = GetParam();
    // view_of can give null, hence the ASSERT before reading rows.
    tolvaneListView* view = view_of(open_list(fake("CASE.LZH", c.listing)));
    ASSERT_NE(view, nullptr);
    std::vector<Columns> rows;
    // The view's order is sorted, so each case lists its rows in sorted order, not in listing
    // order.
    for (int i = 0; i < view->GetCount(); ++i) rows.push_back(columns_of(*view->GetLine(i)));
    EXPECT_EQ(rows, c.rows);
}

const std::string kName150 = long_tar_name(150 - 5);  // with "\t1\t2\t" a 150-byte line
const std::string kName300 = long_tar_name(300);
// Ten bytes past the bound: the row bound cuts off kMaxRowBytes bytes, and the 10-byte rest forms
// a second row.
const std::string kHuge(TTolvaneLine::kMaxRowBytes + 10, 'h');

// Cases are named by index because gtest names may hold only letters, digits and underscores. In
// the capitals case, bytes 'B' (0x42) < 'C' (0x43) < 'a' (0x61) < 'b' < 0xC3 give the expected
// order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListingRows,
    ::testing::Values(
        RowsCase{"last line without a line feed",
                 "A.TXT\t1\t2\t50%\t01.01.93\t10:00\t\t\nB.TXT\t3\t4\t25%\t02.02.94\t11:11",
                 {{"A.TXT", "1", "2", "50%", "01.01.93", "10:00"},
                  {"B.TXT", "3", "4", "25%", "02.02.94", "11:11"}}},
        RowsCase{"two fields: the name and one number",
                 "ONLY.TXT\t1234\t\n",
                 {{"ONLY.TXT", "1234", "", "", "", ""}}},
        RowsCase{"fields after the sixth are ignored",
                 "X.TXT\t1\t2\t3\t4\t5\tsix\tseven\t\n",
                 {{"X.TXT", "1", "2", "3", "4", "5"}}},
        RowsCase{"a name with no fields at all", "README\n", {{"README", "", "", "", "", ""}}},
        RowsCase{"an empty line is a row of its own (and sorts first)",
                 "B.TXT\t1\t\n\nA.TXT\t2\t\n",
                 {{"", "", "", "", "", ""},
                  {"A.TXT", "2", "", "", "", ""},
                  {"B.TXT", "1", "", "", "", ""}}},
        RowsCase{"capitals sort before small letters, byte by byte",
                 "b.txt\t1\t\nC.TXT\t2\t\nB.TXT\t3\t\n\xC3\x84.TXT\t4\t\na.txt\t5\t\n",
                 {{"B.TXT", "3", "", "", "", ""},
                  {"C.TXT", "2", "", "", "", ""},
                  {"a.txt", "5", "", "", "", ""},
                  {"b.txt", "1", "", "", "", ""},
                  {"\xC3\x84.TXT", "4", "", "", "", ""}}},
        RowsCase{"a 150-character line is one whole row",
                 kName150 + "\t1\t2\t\n",
                 {{kName150, "1", "2", "", "", ""}}},
        RowsCase{"a long name of a source tree keeps its row whole",
                 kName300 + "\t9000\t3000\t67%\t05.06.123\t07:08\t\t\n",
                 {{kName300, "9000", "3000", "67%", "05.06.123", "07:08"}}},
        RowsCase{"a line beyond the row bound continues as the next row (which, a "
                 "prefix of the first, sorts before it)",
                 kHuge + "\n",
                 {{kHuge.substr(TTolvaneLine::kMaxRowBytes), "", "", "", "", ""},
                  {kHuge.substr(0, TTolvaneLine::kMaxRowBytes), "", "", "", "", ""}}},
        RowsCase{"an empty listing has no rows", "", {}}),
    [](const ::testing::TestParamInfo<RowsCase>& info) { return std::to_string(info.index); });

// Keeps the long-line cases honest: if long_tar_name or its arithmetic changes, their labels would
// no longer match their data.
TEST_F(ListTest, TheCaseTableLinesAreWhatTheyClaim) {
    EXPECT_EQ((kName150 + "\t1\t2\t").size(), 150u);
    EXPECT_EQ(kName300.size(), 300u);
}

// ---- Icons and opening members

struct IconCase {
    const char* name;
    // The expected icon id; 0 means the row shows no icon.
    unsigned icon;
};

class RowIcons : public ListTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(RowIcons, FollowTheRoutedTemplate) {
    const IconCase& c = GetParam();
    // A one-row listing, so GetLine(0) is the named member; the count is asserted before it is
    // read.
    tolvaneListView* view = view_of(open_list(fake("ICONS.LZH", std::string(c.name) + "\t1\t\n")));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetCount(), 1);
    EXPECT_EQ(view->IconIdOf(*view->GetLine(0)), c.icon);
}

// A lower-case extension such as "inner.lzh" gets the same archive icon as the upper-case
// "INNER.ARC".
INSTANTIATE_TEST_SUITE_P(
    Cases, RowIcons,
    ::testing::Values(
        IconCase{"INNER.ARC", tolvane::kIconArchive}, IconCase{"inner.lzh", tolvane::kIconArchive},
        IconCase{"PIC.BMP", tolvane::kIconPicture}, IconCase{"MANUAL.HLP", tolvane::kIconHelp},
        IconCase{"README.TXT", tolvane::kIconDocument}, IconCase{"MAIN.C", tolvane::kIconDocument},
        IconCase{"README", tolvane::kIconDocument},  // no dot: the text template
        IconCase{"A.B.TXT", 0u},                     // two dots: no pattern matches
        IconCase{"DATA.XYZ", 0u}),                   // no template of the test's takes it
    [](const ::testing::TestParamInfo<IconCase>& info) { return std::to_string(info.index); });

TEST_F(ListTest, DoubleClickOpensTheSelectedMemberAsAChildOfTheList) {
    // At 180 bytes the name ends in ".c", and its length shows the whole name reaches the opening.
    const std::string name = long_tar_name(180);
    TLZHListDocument* doc = open_list(fake("TREE.LZH", "README.TXT\t5\t\n" + name + "\t7\t\n"));
    tolvaneListView* view = view_of(doc);
    ASSERT_NE(view, nullptr);
    // Rows are sorted, so the row is found by name rather than by listing position.
    view->SetSelIndex(index_of(*view, name));
    view->EvRowDoubleClick(view->GetSelIndex());

    // The whole name, routed by its own extension (.c: the source type).
    ASSERT_EQ(RecordingDoc::openings.size(), 1u);
    EXPECT_EQ(RecordingDoc::openings[0].path, name);
    // The opened member's parent is the list document itself.
    EXPECT_EQ(RecordingDoc::openings[0].parent, doc);
    EXPECT_EQ(view->IconIdOf(*view->GetLine(view->GetSelIndex())), tolvane::kIconDocument);
}

TEST_F(ListTest, DoubleClickOpensNothingForANameNoTemplateTakesOrWithoutSelection) {
    TLZHListDocument* doc = open_list(fake("DOTS.LZH", "A.B.TXT\t5\t\nREADME.TXT\t6\t\n"));
    tolvaneListView* view = view_of(doc);
    ASSERT_NE(view, nullptr);
    view->SetSelIndex(index_of(*view, "A.B.TXT"));
    view->EvRowDoubleClick(view->GetSelIndex());
    // After the selection is cleared, a double-click on row 1 (README.TXT, which does route) still
    // opens nothing.
    view->SetSelIndex(-1);
    view->EvRowDoubleClick(1);
    EXPECT_TRUE(RecordingDoc::openings.empty());
    // Neither a child document nor a message box appears: an unroutable name fails silently.
    EXPECT_TRUE(doc->GetChildDocs().empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ListTest, ARowWithoutANameNeitherShowsAnIconNorOpensNorIsDeleted) {
    TLZHListDocument* doc = open_list(fake("EMPTY.LZH", "\nREADME\t5\t\n"));
    tolvaneListView* view = view_of(doc);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(names(*view), (std::vector<std::string>{"", "README"}));
    EXPECT_EQ(view->IconIdOf(*view->GetLine(0)), 0u);
    view->SetSelIndex(0);
    view->EvRowDoubleClick(0);
    // Delete is tried on the nameless row too; afterwards both rows remain and no module.log
    // exists in the test folder.
    view->EvCommand(CM_EDITDELETE);
    EXPECT_TRUE(RecordingDoc::openings.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "module.log"));
    EXPECT_EQ(view->GetCount(), 2);
    // The named row beside it opens.
    view->SetSelIndex(1);
    // The same view still opens a named row, so the earlier refusals come from the empty name.
    view->EvRowDoubleClick(1);
    ASSERT_EQ(RecordingDoc::openings.size(), 1u);
    EXPECT_EQ(RecordingDoc::openings[0].path, "README");
}

}  // namespace
