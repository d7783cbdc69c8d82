// Conversion of captured packer listings into archive listing rows.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "corax32.h"
#include "dos/listing_convert.h"
#include "listing/listing_writer.h"

namespace {

using corax::Converter;

// Converts into a buffer of `capacity` bytes surrounded by guard bytes and
// checks the bound, the terminating zero, that the rows written are the
// whole listing's first rows, and that the writer counted the whole listing.
std::string convert(Converter kind, std::string_view text, std::size_t capacity = CX_LISTING_SIZE) {
    // Guard bytes on both sides catch any write outside the `capacity` bytes given to the writer.
    constexpr char kGuard = '\x5A';
    constexpr std::size_t kGuardSize = 16;
    std::vector<char> buffer(capacity + 2 * kGuardSize, kGuard);
    char* out = buffer.data() + kGuardSize;
    corax::ListingWriter writer(out, capacity);
    corax::convert_listing(kind, text, writer);
    for (std::size_t i = 0; i < kGuardSize; ++i) {
        EXPECT_EQ(buffer[i], kGuard) << "written before the buffer";
        EXPECT_EQ(out[capacity + i], kGuard) << "written past the buffer";
    }

    // A second run into a buffer of exactly writer.needed() bytes must not end up full. This
    // proves the first writer counted the whole listing plus its zero even where it had to stop
    // writing.
    std::vector<char> roomy(writer.needed());
    corax::ListingWriter whole(roomy.data(), roomy.size());
    corax::convert_listing(kind, text, whole);
    EXPECT_FALSE(whole.full());
    EXPECT_EQ(whole.needed(), writer.needed());
    // needed() counts the terminating zero, while length() does not.
    EXPECT_EQ(whole.length() + 1, whole.needed());

    const std::size_t length = writer.length();
    // With no room at all, not even the zero may be written, so out[0] is not read.
    if (capacity == 0) {
        EXPECT_EQ(length, 0u);
        return {};
    }
    EXPECT_LT(length, capacity);
    EXPECT_EQ(out[length], '\0');
    EXPECT_EQ(std::strlen(out), length);
    // The bounded output must be the start of the whole listing and end at a line end, so that
    // only whole leading rows are kept.
    EXPECT_EQ(std::string_view(roomy.data(), length), std::string_view(out, length));
    EXPECT_TRUE(length == 0 || out[length - 1] == '\n');
    // full() is set exactly when the listing needed more than the capacity.
    EXPECT_EQ(writer.full(), writer.needed() > capacity);
    return std::string(out, length);
}

std::string read_fixture(const std::string& name) {
    // Binary mode keeps the fixture's CR bytes, so the third conversion in the test below sees the
    // capture as it was recorded.
    std::ifstream file(std::string(LISTING_FIXTURE_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Drops every CR and writes line_end for each LF, so a CR LF pair becomes line_end alone. Either
// line-end form can thus be made from any fixture.
std::string with_line_ends(std::string_view text, std::string_view line_end) {
    std::string result;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n')
            result += line_end;
        else
            result += c;
    }
    return result;
}

// `input` is a fixture file name for FixtureConversion and the text itself for TextConversion.
// `expected` is the listing as rows of tab-ended fields.
struct ConversionCase {
    const char* label;
    Converter kind;
    std::string input;
    std::string expected;
};

// Lets gtest print a failing case by its label rather than by its contents.
std::ostream& operator<<(std::ostream& os, const ConversionCase& c) { return os << c.label; }

// ---------------------------------------------------------------------------
// Captured listings: every fixture converts alike with CRLF and LF line ends.

class FixtureConversion : public testing::TestWithParam<ConversionCase> {};

// The same fixture must give identical rows with CR LF ends, with LF ends, and as captured.
TEST_P(FixtureConversion, GivesOneRowPerMemberWithEitherLineEnd) {
    const ConversionCase& c = GetParam();
    const std::string captured = read_fixture(c.input);
    EXPECT_EQ(convert(c.kind, with_line_ends(captured, "\r\n")), c.expected);
    EXPECT_EQ(convert(c.kind, with_line_ends(captured, "\n")), c.expected);
    EXPECT_EQ(convert(c.kind, captured), c.expected);
}

// The rows of `listing` that fit `capacity` bytes with the terminating zero.
std::string whole_rows_within(const std::string& listing, std::size_t capacity) {
    // A row ending at index i needs i + 2 bytes with the zero.
    if (capacity < 2) return {};
    // rfind from capacity - 2 finds the last line end that still leaves room for the zero. For the
    // rows ab and cd and capacity 4, it finds index 2 and keeps ab with its line end. With
    // capacity 3 it finds none and keeps nothing.
    const std::size_t last_break = listing.rfind('\n', capacity - 2);
    return last_break == std::string::npos ? std::string() : listing.substr(0, last_break + 1);
}

TEST_P(FixtureConversion, EveryBufferSizeGetsAsManyFirstRowsAsFitAndLearnsTheWholeSize) {
    const ConversionCase& c = GetParam();
    const std::string captured = read_fixture(c.input);
    // `whole` includes the zero, and `first_row` is the first row's length including its line end.
    const std::size_t whole = c.expected.size() + 1;
    const std::size_t first_row = c.expected.find('\n') + 1;
    // The sizes cover: no room; room for the zero only; the first row without room for its zero,
    // which gives no rows; that row exactly; half; one short of the whole, where the last row
    // drops; the whole; and one more.
    for (std::size_t capacity : {std::size_t{0}, std::size_t{1}, first_row, first_row + 1,
                                 whole / 2, whole - 1, whole, whole + 1}) {
        EXPECT_EQ(convert(c.kind, captured, capacity), whole_rows_within(c.expected, capacity))
            << "capacity " << capacity;
    }
}

// Rows have seven fields: name, two sizes, ratio, date, time and an empty last field. TAR rows
// repeat the size, give 100.0, and write the year as the year minus 1900, so 2024 becomes 124 and
// 2001 becomes 101.
INSTANTIATE_TEST_SUITE_P(
    Listings, FixtureConversion,
    testing::Values(
        ConversionCase{"arj_dos", Converter::TokenList, "arj_dos_crlf.txt",
                       "README.TXT\t1234\t567\t0.459\t97-01-05\t12:34:56\t\n"
                       "PICTURE.GIF\t40960\t12000\t0.293\t96-12-24\t08:15:00\t\n"
                       "SHORT.TXT\t17\t17\t1.000\t97-03-01\t23:59:59\t\n"},
        ConversionCase{
            "arj_real", Converter::TokenList, "arj_real_l.txt",
            "a.txt\t600\t28\t0.047\t24-03-05\t14:07:09\t\n"
            "b.bin\t3000\t3000\t1.000\t97-12-31\t23:59:01\t\n"
            "c.txt\t2\t2\t1.000\t01-01-02\t03:04:05\t\n"
            "a very long file name with blanks.txt\t100\t9\t0.090\t26-12-11\t11:23:35\t\n"
            "averyveryverylongname.data\t2\t2\t1.000\t26-12-11\t11:23:35\t\n"
            "a b.txt\t2\t2\t1.000\t26-12-11\t11:23:35\t\n"},
        ConversionCase{"pkunzip", Converter::Zip, "pkunzip_v_crlf.txt",
                       "README.TXT\t1234\t567\t55%\t01-05-97\t12:34\t\n"
                       "PICTURE.GIF\t40960\t12000\t71%\t12-24-96\t08:15\t\n"},
        ConversionCase{"pkxarc", Converter::Arc, "pkxarc_v_crlf.txt",
                       "README.TXT\t1234\t567\t54%\t05-Jan-97\t12:34\t\n"
                       "PICTURE.GIF\t40960\t12000\t71%\t24-Dec-96\t08:15\t\n"},
        ConversionCase{"zoo", Converter::Zoo, "zoo_v_crlf.txt",
                       "readme.txt\t1234\t567\t54%\t5.01.97\t12:34\t\n"
                       "picture.gif\t40960\t12000\t71%\t24.12.96\t08:15\t\n"},
        ConversionCase{"tar_dos", Converter::Tar, "tar_dos_crlf.txt",
                       "readme.txt\t1234\t1234\t100.0\t5.01.97\t14:07\t\n"
                       "picture.gif\t40960\t40960\t100.0\t24.12.101\t08:15\t\n"},
        ConversionCase{"gnu_tar_real", Converter::Tar, "gnutar_real_tv.txt",
                       "a.txt\t600\t600\t100.0\t05.03.124\t14:07\t\n"
                       "b.bin\t3000\t3000\t100.0\t31.12.97\t23:59\t\n"
                       "sub/\t0\t0\t100.0\t11.12.126\t11:23\t\n"
                       "sub/c.txt\t2\t2\t100.0\t02.01.101\t03:04\t\n"
                       "a b.txt\t2\t2\t100.0\t11.12.126\t11:23\t\n"
                       "link.txt\t0\t0\t100.0\t11.12.126\t11:23\t\n"
                       "hard.txt\t0\t0\t100.0\t05.03.124\t14:07\t\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// Small texts for the rules of each converter.

class TextConversion : public testing::TestWithParam<ConversionCase> {};

// Converts the literal text with the default capacity, CX_LISTING_SIZE, which each small case
// fits.
TEST_P(TextConversion, GivesExpectedListing) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(convert(c.kind, c.input), c.expected);
}

// The dash line under the titles is the separator after which member lines are read, as the
// no_separator cases show.
const std::string kArjHead =
    "Filename       Original Compressed Ratio DateTime modified\n"
    "------------ ---------- ---------- ----- -----------------\n";
// None of the cases below produces a row from this footer or from its count line.
const std::string kArjFoot = "------------ ---------- ---------- -----\n     1 files\n";

// Without a separator nothing is listed, even a line shaped like a member. A line gives at most
// six fields and then the empty seventh, and missing tokens stay empty rather than being taken
// from the next line. Blank lines give no row, and without a closing line the rows run to the end
// of the text. A ten-dash line in the first column is listed, not closing. Dashes from the third
// column do close. A line holding only a name takes its fields from the next line.
INSTANTIATE_TEST_SUITE_P(
    TokenList, TextConversion,
    testing::Values(
        ConversionCase{"no_separator", Converter::TokenList,
                       "ARJ: can't open NOSUCH.ARJ\nA.TXT 1 1 1.000 97-01-01 10:00:00\n", ""},
        ConversionCase{"separator_without_line_end", Converter::TokenList, "----------", ""},
        ConversionCase{"empty_text", Converter::TokenList, "", ""},
        ConversionCase{"seventh_token_dropped", Converter::TokenList,
                       kArjHead + "A.TXT 1 2 3 4 5 SIX SEVEN\n" + kArjFoot,
                       "A.TXT\t1\t2\t3\t4\t5\t\n"},
        ConversionCase{"short_line_does_not_borrow", Converter::TokenList,
                       kArjHead + "A.TXT 10 5\nB.TXT 1 2 3 4 5\n" + kArjFoot,
                       "A.TXT\t10\t5\t\t\t\t\nB.TXT\t1\t2\t3\t4\t5\t\n"},
        ConversionCase{"blank_line_gives_no_row", Converter::TokenList,
                       kArjHead + "\n   \r\nB.TXT 1 2 3 4 5\n" + kArjFoot,
                       "B.TXT\t1\t2\t3\t4\t5\t\n"},
        ConversionCase{"no_closing_separator_reads_to_end", Converter::TokenList,
                       kArjHead + "A.TXT 1 2 3 4 5\nB.TXT 6 7 8 9 10",
                       "A.TXT\t1\t2\t3\t4\t5\t\nB.TXT\t6\t7\t8\t9\t10\t\n"},
        ConversionCase{"closing_dashes_from_third_column", Converter::TokenList,
                       "-----------\n"
                       "A 1 2 3 4 5\n"
                       "x ----------\n"
                       "B 1 2 3 4 5\n",
                       "A\t1\t2\t3\t4\t5\t\n"},
        ConversionCase{"dashes_from_first_column_do_not_close", Converter::TokenList,
                       "----------\n"
                       "A 1 2 3 4 5\n"
                       "----------\n"
                       "B 1 2 3 4 5\n",
                       "A\t1\t2\t3\t4\t5\t\n----------\t\t\t\t\t\t\nB\t1\t2\t3\t4\t5\t\n"},
        ConversionCase{"rar_lines_start_with_blank", Converter::TokenList,
                       " Name  Size Packed Ratio Date Time\n"
                       "-------------------------------------\n"
                       " readme.txt  1234  567  45%  05-01-97 12:34 .....A\n"
                       " pic.gif     4096  999  24%  06-01-97 13:45 .....A\n"
                       "-------------------------------------\n",
                       "readme.txt\t1234\t567\t45%\t05-01-97\t12:34\t\n"
                       "pic.gif\t4096\t999\t24%\t06-01-97\t13:45\t\n"},
        ConversionCase{
            "name_alone_then_details", Converter::TokenList,
            kArjHead + "SUB\\DIR\\LONGNAME.TXT \n            77   55 0.714 97-01-05 12:34:56 A\n" +
                kArjFoot,
            "SUB\\DIR\\LONGNAME.TXT\t77\t55\t0.714\t97-01-05\t12:34:56\t\n"},
        ConversionCase{
            "name_with_blank_in_aligned_name_column", Converter::TokenList,
            kArjHead + "MY FILE.TXT          77         55 0.714 97-01-05 12:34:56\n" + kArjFoot,
            "MY FILE.TXT\t77\t55\t0.714\t97-01-05\t12:34:56\t\n"},
        ConversionCase{"unaligned_line_reads_tokens", Converter::TokenList,
                       kArjHead + "A.TXT 1 2 3 4 5 6 7\n" + kArjFoot, "A.TXT\t1\t2\t3\t4\t5\t\n"},
        ConversionCase{"tab_separates_tokens", Converter::TokenList,
                       kArjHead + "A.TXT\t1\t2 3 4 5\n" + kArjFoot, "A.TXT\t1\t2\t3\t4\t5\t\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// In a member line the name is the ninth token and comes last, but the row puts it first.
const std::string kZipHead =
    " Length  Method   Size  Ratio   Date    Time    CRC-32  Attr  Name\n"
    " ------  ------   ----- -----   ----    ----   -------- ----  ----\n";
const std::string kZipFoot =
    " ------          ------  ---                                  -------\n";

// A member line with eight tokens leaves the name empty. Fields are cut to their buffers: the name
// to 14 bytes, the length to 9 and the date to 11, as VERYLONGNAME12, 123456789 and 01-05-1997-
// show. Method, CRC and attributes are dropped.
INSTANTIATE_TEST_SUITE_P(
    Zip, TextConversion,
    testing::Values(
        ConversionCase{
            "name_comes_first", Converter::Zip,
            kZipHead + "  1  Stored  1  0%  01-05-97  12:34  1a2b3c4d --w-  A.TXT\n" + kZipFoot,
            "A.TXT\t1\t1\t0%\t01-05-97\t12:34\t\n"},
        ConversionCase{"no_separator", Converter::Zip, "PKUNZIP: (W18) Warning! file not found\n",
                       ""},
        ConversionCase{"eight_tokens_leave_name_empty", Converter::Zip,
                       kZipHead +
                           "  1  Stored  1  0%  01-05-97  12:34  1a2b3c4d A.TXT\n"
                           "  2  Stored  2  0%  01-05-97  12:35  1a2b3c4e --w- B.TXT\n" +
                           kZipFoot,
                       "\t1\t1\t0%\t01-05-97\t12:34\t\nB.TXT\t2\t2\t0%\t01-05-97\t12:35\t\n"},
        ConversionCase{"long_tokens_cut_to_their_buffers", Converter::Zip,
                       kZipHead +
                           "  123456789012  Stored  1  0%  01-05-1997-xx  12:34  1a2b3c4d --w-  "
                           "VERYLONGNAME1234567.TXT\n" +
                           kZipFoot,
                       "VERYLONGNAME12\t123456789\t1\t0%\t01-05-1997-\t12:34\t\n"}),
    [](const auto& info) { return std::string(info.param.label); });

const std::string kArcHead =
    "Filename        Length   Method     Size   Ratio    Date      Time    CRC\n"
    "--------        ------   ------    ------  -----    ----      ----    ---\n";
const std::string kArcFoot = "--------        ------             ------  -----\n";

// The row takes name, length, size, ratio, date and time, and leaves out method and CRC. A line of
// four dashes after a blank ends the members. A short line leaves its missing fields empty.
INSTANTIATE_TEST_SUITE_P(
    Arc, TextConversion,
    testing::Values(
        ConversionCase{
            "picked_columns", Converter::Arc,
            kArcHead + "A.TXT  10  Crunched  5  50%  05-Jan-97  12:34  1A2B\n" + kArcFoot,
            "A.TXT\t10\t5\t50%\t05-Jan-97\t12:34\t\n"},
        ConversionCase{"four_dashes_close", Converter::Arc,
                       kArcHead + "A.TXT  10  Crunched  5  50%  05-Jan-97  12:34  1A2B\n"
                                  " ----\nB.TXT  10  Crunched  5  50%  05-Jan-97  12:34  1A2B\n",
                       "A.TXT\t10\t5\t50%\t05-Jan-97\t12:34\t\n"},
        ConversionCase{"no_separator", Converter::Arc, "PKXARC: Archive not found\n", ""},
        ConversionCase{"short_line", Converter::Arc, kArcHead + "A.TXT 10\n" + kArcFoot,
                       "A.TXT\t10\t\t\t\t\t\n"}),
    [](const auto& info) { return std::string(info.param.label); });

const std::string kZooHead =
    "Length    CF  Size Now  Date      Time\n"
    "--------  --- --------  --------- --------\n";
const std::string kZooFoot = "--------  --- --------  --------- --------\n";

// The name loses its directories and its ;12 suffix. The date 1 Jan 97 becomes 1.01.97, with the
// month read from any case or 00 when unknown. The time is cut at its last colon: 12:34:56 gives
// 12:34, 12:34 gives 12, and 1234 stays whole. The text's order of length, ratio, size becomes
// length, size, ratio in the row. A short line keeps empty parts, so its date reads .00.
INSTANTIATE_TEST_SUITE_P(
    Zoo, TextConversion,
    testing::Values(
        ConversionCase{
            "directory_and_generation_removed", Converter::Zoo,
            kZooHead + "  10  50%  5  1 Jan 97 12:34:56  dir/sub/name.txt;12\n" + kZooFoot,
            "name.txt\t10\t5\t50%\t1.01.97\t12:34\t\n"},
        ConversionCase{"december_any_case", Converter::Zoo,
                       kZooHead + "  10  50%  5  31 DECEMBER 96 23:59:00  a.txt\n" + kZooFoot,
                       "a.txt\t10\t5\t50%\t31.12.96\t23:59\t\n"},
        ConversionCase{"unknown_month_gives_00", Converter::Zoo,
                       kZooHead + "  10  50%  5  1 Foo 97 12:34:56  a.txt\n" + kZooFoot,
                       "a.txt\t10\t5\t50%\t1.00.97\t12:34\t\n"},
        ConversionCase{
            "time_cut_at_last_colon", Converter::Zoo,
            kZooHead + "  10  50%  5  1 Jan 97 1234  a.txt\n  10  50%  5  1 Jan 97 12:34  b.txt\n" +
                kZooFoot,
            "a.txt\t10\t5\t50%\t1.01.97\t1234\t\nb.txt\t10\t5\t50%\t1.01.97\t12\t\n"},
        ConversionCase{"short_line_does_not_borrow", Converter::Zoo,
                       kZooHead + "  10  50%\n  20  60%  8  2 Feb 98 01:02:03  b.txt\n" + kZooFoot,
                       "\t10\t\t50%\t.00.\t\t\nb.txt\t20\t8\t60%\t2.02.98\t01:02\t\n"},
        ConversionCase{"no_separator", Converter::Zoo, "Zoo:  FATAL:  Could not open NOSUCH.ZOO\n",
                       ""}),
    [](const auto& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(
    Tar, TextConversion,
    testing::Values(
        ConversionCase{"year_1997_and_2001", Converter::Tar,
                       "-rw-r--r-- 0/0 1 Jan 1 10:00 1997 a\nrw-r--r-- 0/0 2 Dec 31 11:00 2001 b\n",
                       "a\t1\t1\t100.0\t1.01.97\t10:00\t\nb\t2\t2\t100.0\t31.12.101\t11:00\t\n"},
        ConversionCase{"first_character_of_text_stepped_over", Converter::Tar,
                       // A one-letter mode column vanishes with it, so the
                       // tokens of the first line move up by one.
                       "x 0/0 1 Jan 1 10:00 1997 a extra\n",
                       "extra\tJan\tJan\t100.0\t10:00.00.-1900\t1997\t\n"},
        ConversionCase{"text_without_final_line_end", Converter::Tar,
                       "-rw-r--r-- 0/0 1 Jan 1 10:00 1997 a\nrw-r--r-- 0/0 2 Feb 2 11:00 1998 b",
                       "a\t1\t1\t100.0\t1.01.97\t10:00\t\nb\t2\t2\t100.0\t2.02.98\t11:00\t\n"},
        ConversionCase{"unknown_month_gives_00", Converter::Tar,
                       "-rw-r--r-- 0/0 1 Xyz 1 10:00 1997 a\n",
                       "a\t1\t1\t100.0\t1.00.97\t10:00\t\n"},
        ConversionCase{"short_line_does_not_borrow", Converter::Tar,
                       "-rw-r--r-- 0/0 1\nrw-r--r-- 0/0 2 Feb 2 11:00 1998 b\n",
                       "\t1\t1\t100.0\t.00.-1900\t\t\nb\t2\t2\t100.0\t2.02.98\t11:00\t\n"},
        ConversionCase{"gnu_name_with_blanks_and_links", Converter::Tar,
                       "-rw-r--r-- u/g 5 2024-03-05 14:07 my dir/my file.txt\n"
                       "lrwxrwxrwx u/g 0 2000-01-01 00:00 a -> b c\n"
                       "hrw-r--r-- u/g 0 1999-12-31 23:59 x link to y\n"
                       "-rw-r--r-- u/g 7 2024-03-05 14:07 arrow -> kept.txt\n",
                       "my dir/my file.txt\t5\t5\t100.0\t05.03.124\t14:07\t\n"
                       "a\t0\t0\t100.0\t01.01.100\t00:00\t\n"
                       "x\t0\t0\t100.0\t31.12.99\t23:59\t\n"
                       "arrow -> kept.txt\t7\t7\t100.0\t05.03.124\t14:07\t\n"},
        ConversionCase{"gnu_full_time_keeps_hours_and_minutes", Converter::Tar,
                       "-rw-r--r-- u/g 5 2024-03-05 14:07:09 a\n",
                       "a\t5\t5\t100.0\t05.03.124\t14:07\t\n"},
        ConversionCase{"gnu_and_dos_lines_mixed", Converter::Tar,
                       "-rw-r--r-- 0/0 1 Jan 1 10:00 1997 a\n-rw-r--r-- u/g 5 2024-03-05 14:07 b\n",
                       "a\t1\t1\t100.0\t1.01.97\t10:00\t\nb\t5\t5\t100.0\t05.03.124\t14:07\t\n"},
        ConversionCase{"tar_messages_give_no_rows", Converter::Tar,
                       "tar: t.tar: Cannot open: No such file or directory\n"
                       "tar: Error is not recoverable: exiting now\n",
                       ""},
        ConversionCase{"blank_lines_give_no_rows", Converter::Tar,
                       "\n\n-rw-r--r-- u/g 5 2024-03-05 14:07 b\n\n",
                       "b\t5\t5\t100.0\t05.03.124\t14:07\t\n"},
        ConversionCase{"gnu_escapes_give_the_names_own_bytes", Converter::Tar,
                       "-rw-r--r-- u/g 1 2026-12-12 10:00 M\\344rz.txt\n"
                       "-rw-r--r-- u/g 2 2026-12-12 10:00 back\\\\slash\\\\\n"
                       "-rw-r--r-- u/g 3 2026-12-12 10:00 bell\\a\\b\\f\\v\\r\\?\n"
                       "-rw-r--r-- u/g 4 2026-12-12 10:00 \\303\\251t\\351\n"
                       "-rw-r--r-- u/g 5 2026-12-12 10:00 a\\tb\\nc\n"
                       "-rw-r--r-- u/g 6 2026-12-12 10:00 odd\\q\\9\\400end\\\n",
                       "M\xe4rz.txt\t1\t1\t100.0\t12.12.126\t10:00\t\n"
                       "back\\slash\\\t2\t2\t100.0\t12.12.126\t10:00\t\n"
                       "bell\a\b\f\v?\?\t3\t3\t100.0\t12.12.126\t10:00\t\n"
                       "\xc3\xa9t\xe9\t4\t4\t100.0\t12.12.126\t10:00\t\n"
                       "a?b?c\t5\t5\t100.0\t12.12.126\t10:00\t\n"
                       "odd\\q\\9\x20"
                       "0end\\\t6\t6\t100.0\t12.12.126\t10:00\t\n"},
        ConversionCase{"gnu_names_are_never_cut", Converter::Tar,
                       "-rw-r--r-- u/g 1 2026-12-12 10:00 " + std::string(377, 'p') + "\n",
                       std::string(377, 'p') + "\t1\t1\t100.0\t12.12.126\t10:00\t\n"},
        ConversionCase{"dos_name_cut_to_buffer", Converter::Tar,
                       "-rw-r--r-- 0/0 1 Jan 1 10:00 1997 abcdefghijklmnopqrstuvwxyz\n",
                       "abcdefghijklmn\t1\t1\t100.0\t1.01.97\t10:00\t\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// Converter::None writes no rows, even for text that TokenList would list.
INSTANTIATE_TEST_SUITE_P(None, TextConversion,
                         testing::Values(ConversionCase{"writes_nothing", Converter::None,
                                                        kArjHead + "A 1 2 3 4 5\n", ""}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// Field cuts keep UTF-8 characters whole.

TEST(FieldCut, DoesNotSplitAUtf8Character) {
    // The ZOO name buffer holds 89 bytes: 88 ASCII bytes and a two-byte
    // character that would straddle the cut.
    const std::string name = std::string(88, 'n') + "\xC3\xA9" + "tail";
    const std::string listing =
        convert(Converter::Zoo, kZooHead + "1 2 3 4 Jan 97 12:34:56 " + name + "\n");
    // The cut drops the whole two-byte character rather than leaving its first byte behind. Zoo
    // puts length, size and ratio in that order, so the fields read 1, 3, 2.
    EXPECT_EQ(listing, std::string(88, 'n') + "\t1\t3\t2\t4.01.97\t12:34\t\n");
}

// ---------------------------------------------------------------------------
// The listing bound: whole rows only, always zero-terminated.

std::string arj_members(int count) {
    // Each member comes out as F<i>.TXT, then 1 to 5, then an empty field. With the one-digit
    // numbers used below, that row is 18 bytes.
    std::string text = kArjHead;
    for (int i = 0; i < count; ++i) text += "F" + std::to_string(i) + ".TXT 1 2 3 4 5\n";
    return text + kArjFoot;
}

TEST(ListingBound, CapacityForExactlyNRowsGivesNRows) {
    const std::string row = "F0.TXT\t1\t2\t3\t4\t5\t\n";  // every row below has this length
    for (std::size_t rows = 0; rows <= 3; ++rows) {
        // For 2 rows, exact is 2 * 18 + 1 = 37 and gives 36 bytes. One byte less leaves no room
        // for the second row's zero and gives 18.
        const std::size_t exact = rows * row.size() + 1;
        const std::string listing = convert(Converter::TokenList, arj_members(5), exact);
        EXPECT_EQ(listing.size(), rows * row.size()) << rows;
        EXPECT_EQ(convert(Converter::TokenList, arj_members(5), exact - 1).size(),
                  rows == 0 ? 0 : (rows - 1) * row.size())
            << rows;
    }
}

TEST(ListingBound, CapacityZeroAndOne) {
    // Neither capacity has room for a row, so both give an empty listing. With 1, the buffer holds
    // just the zero.
    EXPECT_EQ(convert(Converter::Tar, "-rw-r--r-- u/g 5 2024-03-05 14:07 b\n", 0), "");
    EXPECT_EQ(convert(Converter::Tar, "-rw-r--r-- u/g 5 2024-03-05 14:07 b\n", 1), "");
}

TEST(ListingBound, TheClassicBufferHoldsTheFirstRowsAndTheWholeListingIsCounted) {
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "-rw-r--r-- u/g 123456 2024-03-05 14:07 member" + std::to_string(i) + "\n";
    const std::string listing = convert(Converter::Tar, text, CX_LISTING_SIZE);
    EXPECT_LE(listing.size(), CX_LISTING_SIZE - 1);
    // Rows here are 44 to 48 bytes, so stopping more than 100 bytes short would mean a row that
    // fit was left out. The 18890 digits come from 10 one-digit, 90 two-digit, 900 three-digit and
    // 4000 four-digit numbers.
    EXPECT_GT(listing.size(), CX_LISTING_SIZE - 100);
    // Each row is 44 bytes and the digits of its number: 5000 * 44 + 18890.
    EXPECT_EQ(convert(Converter::Tar, text, 400000).size(), 238890u);
}

TEST(ListingBound, RowThatDoesNotFitStopsAllLaterRows) {
    // The second row is too long for what is left; the short third row would
    // fit but must not be written after it.
    const std::string text =
        kArjHead + "A 1 2 3 4 5\n" + std::string(40, 'B') + " 1 2 3 4 5\nC 1 2 3 4 5\n" + kArjFoot;
    // The first row takes 13 of the 40 bytes and leaves 27, too few for the 52-byte second row.
    // The 13-byte third row would fit in those 27 bytes but is still not written.
    EXPECT_EQ(convert(Converter::TokenList, text, 40), "A\t1\t2\t3\t4\t5\t\n");
}

TEST(CapturedOutput, IsReadWholePast64KiB) {
    // A 16-bit length would lose the member lines after 65536 bytes of banner.
    std::string text(70000, 'x');
    // The 70000 x's form one line before the header. They add no row but push the members past
    // 65536 bytes.
    text += "\n" + arj_members(1);
    EXPECT_EQ(convert(Converter::TokenList, text), "F0.TXT\t1\t2\t3\t4\t5\t\n");
}

TEST(CapturedOutput, EndsAtAZeroByte) {
    std::string text = arj_members(1);
    // The zero lands three bytes into the member line, right after F0., so the text ends there.
    // The cut line gives a row with only its name.
    text.insert(kArjHead.size() + 3, 1, '\0');
    EXPECT_EQ(convert(Converter::TokenList, text), "F0.\t\t\t\t\t\t\n");
}

// ---------------------------------------------------------------------------
// The row writer.

TEST(ListingWriter, WritesTabTerminatedFieldsAndReplacesWhatAFieldCannotHold) {
    char out[64];
    corax::ListingWriter writer(out, sizeof out);
    EXPECT_TRUE(writer.add_row({"a\tb", "", "c\nd\re"}));
    // Tab, LF and CR inside a field become '?', and the empty field leaves two tabs side by side,
    // 12 bytes in all.
    EXPECT_EQ(std::string(out), "a?b\t\tc?d?e\t\n");
    EXPECT_EQ(writer.length(), 12u);
    EXPECT_FALSE(writer.full());
}

// A field is copied whole and then tested eight bytes at a time for bytes
// the listing cannot carry. Each of them is mended wherever it lies: in a
// whole block of eight (first, middle or last byte), in the bytes after the
// last whole block, in a field shorter than a block. The bytes around it are
// ones such a test could mistake for it and that are carried as they are.
TEST(ListingWriter, MendsAnUncarriedByteAnywhereInAField) {
    // These are the four bytes a field cannot carry: tab, LF, CR and zero. The explicit length of
    // 4 keeps the zero in the string.
    const std::string uncarried("\t\n\r\0", 4);
    // 14, the highest control byte, DEL, and bytes with bit 7 set over low bits.
    const std::string lookalikes = "\x0e\x1f\x7f\x80\x89\x8a\x8d\x90\xff A";
    // The lengths fall below, at and past one and two blocks of eight, and reach into a fourth
    // block. Each bad byte is therefore tried in every position of whole blocks, tails and short
    // fields.
    for (const std::size_t length : {1, 2, 7, 8, 9, 15, 16, 17, 24, 31}) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const char bad : uncarried) {
                std::string field(length, ' ');
                // The field cycles through the lookalikes, so every position holds a byte that the
                // mending must leave alone.
                for (std::size_t i = 0; i < length; ++i)
                    field[i] = lookalikes[i % lookalikes.size()];
                std::string mended = field;
                field[at] = bad;
                mended[at] = '?';
                char out[64];
                corax::ListingWriter writer(out, sizeof out);
                ASSERT_TRUE(writer.add_row({"n", field, "t"}));
                EXPECT_EQ(std::string(out, writer.length()), "n\t" + mended + "\tt\t\n")
                    << "length " << length << ", at " << at << ", byte " << int(bad);
            }
        }
    }
}

// Control bytes other than tab, LF, CR and zero pass through unchanged. Runs of the uncarried ones
// are mended byte by byte, so twenty zeros give twenty '?'. Multibyte UTF-8 next to them is kept.
TEST(ListingWriter, KeepsOtherControlBytesAndMendsRunsOfUncarriedOnes) {
    const struct {
        std::string field;
        std::string written;
    } cases[] = {
        {"\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c", "\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c"},
        {std::string(20, '\0'), std::string(20, '?')},
        {"\r\n\r\n\t\t\t\t\r\n", "??????????"},
        {"name\x0b\t\x0c\rend\x01", "name\x0b?\x0c?end\x01"},
        {"a\xc3\xa9\te\xe2\x82\xac\n", "a\xc3\xa9?e\xe2\x82\xac?"},
    };
    for (const auto& c : cases) {
        char out[64];
        corax::ListingWriter writer(out, sizeof out);
        ASSERT_TRUE(writer.add_row({c.field}));
        EXPECT_EQ(std::string(out, writer.length()), c.written + "\t\n") << c.written;
    }
}

// After a refusal the writer reports full and keeps the first row with its zero in place.
TEST(ListingWriter, RefusesARowThatLeavesNoRoomForTheZero) {
    char out[8];
    corax::ListingWriter writer(out, sizeof out);
    EXPECT_TRUE(writer.add_row({"abc"}));  // 5 bytes + zero
    EXPECT_FALSE(writer.add_row({"d"}));   // 3 more would need 9
    EXPECT_FALSE(writer.add_row({}));      // nothing after a refused row
    EXPECT_TRUE(writer.full());
    EXPECT_EQ(std::string(out), "abc\t\n");
}

// ---------------------------------------------------------------------------
// Month names.

TEST(MonthNumber, ByFirstThreeLettersInAnyCase) {
    // A month is known by its first three letters in any case, so full names match too. Fewer
    // letters, letters in the wrong order, digits or a non-ASCII letter give 0.
    const struct {
        const char* name;
        int month;
    } cases[] = {
        {"Jan", 1},  {"jan", 1},  {"JANUARY", 1},   {"Feb", 2},        {"mAr", 3}, {"Apr", 4},
        {"May", 5},  {"Jun", 6},  {"Jul", 7},       {"Aug", 8},        {"Sep", 9}, {"Oct", 10},
        {"Nov", 11}, {"Dec", 12}, {"december", 12}, {"", 0},           {"Ja", 0},  {"Jnu", 0},
        {"anF", 0},  {"ebM", 0},  {"123", 0},       {"J\xC3\xA4n", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(corax::month_number(c.name), c.month) << c.name;
}

}  // namespace
