#include "cli/table.h"

#include <gtest/gtest.h>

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

TEST(CliTable, DatesCountedFrom1900ShowTheWholeYear) {
    const struct {
        const char* date;
        const char* shown;
    } cases[] = {
        {"12.12.126", "12.12.2026"},  {"01.01.100", "01.01.2000"}, {"07.03.94", "07.03.1994"},
        {"31.12.99", "31.12.1999"},   {"5.01.97", "5.01.97"},      {"24-Dec-96", "24-Dec-96"},
        {"01.01.1000", "01.01.1000"}, {"01.01.-5", "01.01.-5"},    {"", ""},
        {"aa.bb.126", "aa.bb.126"},
    };
    for (const auto& c : cases) EXPECT_EQ(corax_cli::full_year_date(c.date), c.shown) << c.date;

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
