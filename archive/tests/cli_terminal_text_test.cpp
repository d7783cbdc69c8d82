// Texts from archives shown on a terminal: non-printing bytes escaped, the
// table's columns measured on what is shown.
#include <gtest/gtest.h>

#include <string>

#include "cli/table.h"
#include "cli/terminal_text.h"

namespace {

using corax_cli::CellText;
using corax_cli::escape_nonprinting;
using corax_cli::has_nonprinting;

// Named C escapes stand for the common controls; other control bytes, DEL and every byte outside a
// valid printable UTF-8 sequence (a C1 control, lone continuation, cut, overlong or surrogate)
// become three-digit octal.
TEST(TerminalText, NonPrintingBytesAreEscaped) {
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"PLAIN.TXT", "PLAIN.TXT"},
        {"A\x1b[31mB", "A\\033[31mB"},
        {std::string("N\0L", 3), "N\\000L"},
        {"L\nF\rC\tT", "L\\nF\\rC\\tT"},
        {"\a\b\v\f", "\\a\\b\\v\\f"},
        {"DEL\x7f", "DEL\\177"},
        {"\x01\x1f", "\\001\\037"},
        // Valid UTF-8 prints; C1 controls, lone and cut sequences do not.
        {"gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80",
         "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"C1 \xC2\x9B", "C1 \\302\\233"},
        {"lone \x9B", "lone \\233"},
        {"cut \xE2\x82", "cut \\342\\202"},
        {"latin1 \xE4", "latin1 \\344"},
        {"overlong \xC0\xAF", "overlong \\300\\257"},
        {"surrogate \xED\xA0\x80", "surrogate \\355\\240\\200"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escape_nonprinting(c.text), c.shown) << c.shown;
        // has_nonprinting is true exactly when escaping would change the text.
        EXPECT_EQ(has_nonprinting(c.text), c.text != c.shown) << c.shown;
    }
}

TEST(TerminalText, KeptBytesStayAsTheyAre) {
    // The second argument lists bytes to leave as they are: the kept TAB stays while the ESC is
    // still escaped, and with no such list TAB counts as non-printing.
    EXPECT_EQ(escape_nonprinting("A\tB\x1b", "\t"), "A\tB\\033");
    EXPECT_FALSE(has_nonprinting("A\tB", "\t"));
    EXPECT_TRUE(has_nonprinting("A\tB"));
}

TEST(TerminalText, TheTableShowsEscapedNamesInAlignedColumns) {
    const std::string listing =
        "E\x1b[2JX.TX\t5\t5\t 0%\t01.01.100\t12:00\t\t\n"
        "LONGER.TXT\t7\t7\t 0%\t01.01.100\t12:00\t\t\n";
    // Without CellText::Escaped the table carries the stored bytes, escape sequence and all.
    const std::string stored = corax_cli::format_listing(listing);
    EXPECT_NE(stored.find("E\x1b[2JX.TX"), std::string::npos);

    const std::string shown =
        corax_cli::format_listing(listing, corax_cli::DateForm::AsGiven, CellText::Escaped);
    EXPECT_EQ(shown.find('\x1b'), std::string::npos);
    // Widths are measured on the escaped name: "E\033[2JX.TX" is 12 characters, longer than the 10
    // of LONGER.TXT, so the Name column is 12 wide plus two spaces.
    EXPECT_EQ(shown,
              "Name          Size  Compressed  Ratio       Date   Time\n"
              "------------  ----  ----------  -----  ---------  -----\n"
              "E\\033[2JX.TX     5           5     0%  01.01.100  12:00\n"
              "LONGER.TXT       7           7     0%  01.01.100  12:00\n");
}

TEST(TerminalText, EscapedListingKeepsItsFieldsAndRows) {
    const std::string listing = "A\x1b[1m\t1\t1\t 0%\t01.01.100\t12:00\t\t\nB\t2\t2\t 0%\t\t\t\t\n";
    // Only bytes inside fields are escaped; the TABs and LFs that separate fields and rows stay,
    // and a row with nothing to escape comes back byte for byte.
    EXPECT_EQ(corax_cli::escaped_listing(listing),
              "A\\033[1m\t1\t1\t 0%\t01.01.100\t12:00\t\t\nB\t2\t2\t 0%\t\t\t\t\n");
    const std::string clean = "B\t2\t2\t 0%\t\t\t\t\n";
    EXPECT_EQ(corax_cli::escaped_listing(clean), clean);
}

}  // namespace
