// The file lists of requests: splitting, quoting, and the round trip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corax32_files.h"

namespace {

using Specs = std::vector<std::string>;

// Runs of separators collapse, and separators at the edges vanish. A quote that opens a token ends
// only at a quote followed by a separator or the end of the text. In ""a b"" the inner quotes are
// not so followed, so the spec is "a b" with its quotes. An opening quote that never closes is an
// ordinary character, which is why "open end splits at the blank.
TEST(FileList, SplitsAtSeparatorsAndUnquotes) {
    const struct {
        const char* files;
        const char* separators;
        Specs specs;
    } cases[] = {
        {"a.txt b.txt", " ", {"a.txt", "b.txt"}},
        {"  a.txt   b.txt  ", " ", {"a.txt", "b.txt"}},
        {"", " ", {}},
        {"   ", " ", {}},
        {"\"dir sp/ok.txt\"", " ", {"dir sp/ok.txt"}},
        {"\"dir sp/ok.txt\" next", " ", {"dir sp/ok.txt", "next"}},
        {"a;b\tc \"d;e f\"", " ;\t", {"a", "b", "c", "d;e f"}},
        {"a;b", " ", {"a;b"}},
        // Quotes inside a name, and quotes that close nothing, are characters.
        {"q\"uote", " ", {"q\"uote"}},
        {"\"q\"uote\"", " ", {"q\"uote"}},
        {"\"open end", " ", {"\"open", "end"}},
        {"\"\"", " ", {}},
        {"\"\" a", " ", {"a"}},
        {"\"\"a b\"\"", " ", {"\"a b\""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cx_split_files(c.files, c.separators), c.specs) << c.files;
}

TEST(FileList, JoinedNamesSplitBackIntoThemselves) {
    // These names carry separators, a non-ASCII byte, and quotes at the ends and inside, and the
    // quoting must carry each of them through.
    const std::vector<Specs> lists = {
        {"plain.txt"},
        {"with blank.txt", "semi;colon", "tab\there", "plain"},
        {"/home/u/dir sp/ok.txt", "M\xe4rz.txt"},
        {"\"leading quote", "trailing quote\"", "in\"side", "\"both ends\""},
    };
    // Joining must give text that splits back into the same names, both with explicit separators
    // and with the defaults. The last check shows that only a name that needs quotes gets them.
    for (const Specs& names : lists) {
        const std::string files = cx_join_files(names);
        EXPECT_EQ(cx_split_files(files, " ;\t"), names) << files;
        EXPECT_EQ(cx_split_files(files), names) << files;
    }
    EXPECT_EQ(cx_join_files({"a", "b c"}), "a \"b c\"");
}

}  // namespace
