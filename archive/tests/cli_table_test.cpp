#include "cli/table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using corax_cli::DateForm;
using corax_cli::format_listing;

TEST(CliTable, AlignsTheFirstSixFieldsOfEveryRow) {
    EXPECT_EQ(format_listing("LONGNAME.TXT\t1\t1\t 0%\t01.01.100\t12:00\t\t\n"
                             "\xc3\xa4.txt\t12345\t99\t99%\t31.12.99\t23:59\tseventh\t\r\n\n"
                             "B\t\t\t\t\t\t\t\t\t\n"
                             "C\tonly\n"),
              "Name           Size  Compressed  Ratio       Date   Time\n"
              "------------  -----  ----------  -----  ---------  -----\n"
              "LONGNAME.TXT      1           1     0%  01.01.100  12:00\n"
              "\xc3\xa4.txt         12345          99    99%   31.12.99  23:59\n"
              "B                                                       \n"
              "C              only                                     \n");
    EXPECT_EQ(format_listing(""),
              "Name  Size  Compressed  Ratio  Date  Time\n"
              "----  ----  ----------  -----  ----  ----\n");
}

// Which dates count from 1900 and how they are shown: listing_date_test.cpp.
TEST(CliTable, DatesCountedFrom1900ShowTheWholeYear) {
    // Every row keeps its own date.
    const char* listing = "A\t1\t1\t 0%\t12.12.126\t10:00\t\t\nB\t2\t2\t 0%\t01.02.94\t11:00\t\t\n";
    const std::string table = format_listing(listing, DateForm::YearsSince1900);
    EXPECT_NE(table.find("A        1           1     0%  12.12.2026  10:00\n"), std::string::npos)
        << table;
    EXPECT_NE(table.find("B        2           2     0%  01.02.1994  11:00\n"), std::string::npos)
        << table;
    EXPECT_NE(format_listing(listing).find("12.12.126"), std::string::npos);
}

TEST(CliTable, NamesOfManyBytesAreMeasuredInCharacters) {
    // Ten two-byte letters and a three-byte sign: 15 characters in 27 bytes,
    // as wide as the 15 ASCII characters below it.
    const std::string wide =
        "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6"
        "\xc3\xbc\xc3\xa4\xe2\x82\xac.TXT";
    const std::string table =
        format_listing(wide + "\t1\t\t\t\t\t\nABCDEFGHIJK.TXT\t22\t\t\t\t\t\n");
    EXPECT_NE(table.find(wide + "     1"), std::string::npos) << table;
    EXPECT_NE(table.find("ABCDEFGHIJK.TXT    22"), std::string::npos) << table;
    EXPECT_EQ(table.find("Name             Size"), 0u) << table;
}

TEST(CliTable, ManyByteCharactersAreCountedWhereverTheyLieInAName) {
    // Names are measured eight bytes at a time: a character of two, three or
    // four bytes at any offset, straddling two blocks or in the bytes after
    // the last block, counts as one. Every name below is 19 characters wide,
    // as is the ASCII name, so all sizes line up under "Size".
    const std::string characters[] = {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"};
    const std::string ascii(19, 'a');
    for (const std::string& character : characters) {
        for (std::size_t before = 0; before < 19; ++before) {
            const std::string name =
                std::string(before, 'b') + character + std::string(18 - before, 'c');
            const std::string table =
                format_listing(ascii + "\t1\t\t\t\t\t\n" + name + "\t2\t\t\t\t\t\n");
            EXPECT_NE(table.find("\n" + ascii + "     1"), std::string::npos) << table;
            EXPECT_NE(table.find("\n" + name + "     2"), std::string::npos) << table;
        }
    }
}

TEST(CliTable, ATableWrittenInPiecesHoldsEveryLineOnce) {
    // Lines of some 130 bytes: the table of 5000 rows comes in many pieces,
    // which joined give every line in order, none lost or doubled at a seam.
    const std::string folder(90, 'd');
    constexpr int kRows = 5000;
    std::string listing;
    for (int i = 0; i < kRows; ++i) {
        char row[160];
        std::snprintf(row, sizeof row, "%s/member-%05d.txt\t%d\t%d\t 0%%\t01.01.100\t12:00\t\n",
                      folder.c_str(), i, i, i % 10);
        listing += row;
    }
    std::vector<std::string> pieces;
    corax_cli::write_table(listing, DateForm::YearsSince1900, corax_cli::CellText::AsStored,
                           [&](std::string_view piece) { pieces.emplace_back(piece); });
    ASSERT_GT(pieces.size(), 2u);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_FALSE(piece.empty());
        joined += piece;
    }
    EXPECT_EQ(joined, format_listing(listing, DateForm::YearsSince1900));

    const std::size_t rule_end = joined.find('\n', joined.find('\n') + 1);
    ASSERT_NE(rule_end, std::string::npos);
    std::size_t at = rule_end + 1;
    for (int i = 0; i < kRows; ++i) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "%s/member-%05d.txt  %4d  %10d     0%%  01.01.2000  12:00\n", folder.c_str(),
                      i, i, i % 10);
        ASSERT_EQ(joined.compare(at, std::strlen(line), line), 0) << "row " << i;
        at += std::strlen(line);
    }
    EXPECT_EQ(at, joined.size());
}
