#include "cli/table.h"

#include <gtest/gtest.h>

using corax_cli::format_table;
using corax_cli::parse_listing;
using corax_cli::Row;

TEST(CliTable, ParsesRowsAndKeepsSixFields) {
    auto rows = parse_listing(
        "A.TXT\t12\t10\t17%\t01.01.100\t12:00\t\t\nB\t\t\t\t\t\t\t\t\t\r\n\nC\tonly\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (Row{"A.TXT", "12", "10", "17%", "01.01.100", "12:00"}));
    EXPECT_EQ(rows[1], (Row{"B", "", "", "", "", ""}));
    EXPECT_EQ(rows[2], (Row{"C", "only", "", "", "", ""}));
    EXPECT_TRUE(parse_listing("").empty());
}

TEST(CliTable, AlignsColumns) {
    std::string table =
        format_table({Row{"LONGNAME.TXT", "1", "1", " 0%", "01.01.100", "12:00"},
                      Row{"\xc3\xa4.txt", "12345", "99", "99%", "31.12.99", "23:59"}});
    EXPECT_EQ(table,
              "Name           Size  Compressed  Ratio       Date   Time\n"
              "------------  -----  ----------  -----  ---------  -----\n"
              "LONGNAME.TXT      1           1     0%  01.01.100  12:00\n"
              "\xc3\xa4.txt         12345          99    99%   31.12.99  23:59\n");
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

    const auto rows =
        parse_listing("A\t1\t1\t 0%\t12.12.126\t10:00\t\t\n", corax_cli::DateForm::YearsSince1900);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][4], "12.12.2026");
    EXPECT_EQ(parse_listing("A\t1\t1\t 0%\t12.12.126\t10:00\t\t\n")[0][4], "12.12.126");
}
