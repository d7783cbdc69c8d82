/*
 * Tests the desktop entry helpers. application_entry accepts only usable application entries from
 * a parsed key file, split_exec breaks an Exec value into words by its quoting rules, and
 * expand_exec replaces field codes with one file path. Each test is table-driven, naming the
 * failing input in its message.
 */
#include <gtest/gtest.h>

#include "platform/key_file.h"
#include "platform/ui/desktop_entry.h"

using namespace platform::ui;
using platform::parse_key_file;

TEST(DesktopEntry, ApplicationEntriesOnly) {
    struct Case {
        const char* text;
        bool usable;
    };
    // An entry is usable only in a [Desktop Entry] group with Type=Application, a non-empty Exec
    // and no Hidden=true.
    const Case cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=prog %f\n", true},
        {"[Desktop Entry]\nType=Link\nExec=prog\n", false},
        {"[Desktop Entry]\nType=Application\n", false},
        {"[Desktop Entry]\nType=Application\nExec=\n", false},
        {"[Desktop Entry]\nType=Application\nExec=prog\nHidden=true\n", false},
        {"[Other]\nType=Application\nExec=prog\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(application_entry(parse_key_file(c.text)).has_value(), c.usable) << c.text;
    // The Exec value is unescaped, so "\s" becomes a space, and TryExec is kept as given.
    auto entry = application_entry(
        parse_key_file("[Desktop Entry]\nType=Application\nExec=my\\sprog %f\nTryExec=check\n"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->exec, "my prog %f");
    EXPECT_EQ(entry->try_exec, "check");
}

TEST(DesktopEntry, ExecSplitting) {
    using Args = std::vector<std::string>;
    struct Case {
        const char* exec;
        std::optional<Args> args;
    };
    // Blanks and tabs separate words, double quotes group them, and inside quotes a backslash
    // escapes '"', '\' and '$'. An unclosed quote, an empty value or blanks alone give no result,
    // while "" gives one empty word.
    const Case cases[] = {
        {"prog %f", Args{"prog", "%f"}},
        {"  prog \t -a   -b  ", Args{"prog", "-a", "-b"}},
        {"\"/opt/my prog/bin\" --x=\"a b\"", Args{"/opt/my prog/bin", "--x=a b"}},
        {"prog \"q\\\"uote\" \"back\\\\slash\" \"\\$HOME\"",
         Args{"prog", "q\"uote", "back\\slash", "$HOME"}},
        {"prog \"\"", Args{"prog", ""}},
        {"prog \"open", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(split_exec(c.exec), c.args) << c.exec;
}

TEST(DesktopEntry, FieldCodes) {
    using Args = std::vector<std::string>;
    const std::string file = "/tmp/a dir/x.txt";
    struct Case {
        Args in;
        Args out;
    };
    // %f, %F, %u and %U become the path, each time they occur; %i, %c and %k vanish; %% becomes %;
    // a trailing lone % stays. Without any file code, the path is appended.
    const Case cases[] = {
        {{"prog", "%f"}, {"prog", file}},
        {{"prog", "%U"}, {"prog", file}},
        {{"prog", "--file=%u", "%i", "%c", "%k"}, {"prog", "--file=" + file}},
        {{"prog", "100%%"}, {"prog", "100%", file}},  // no file code: the file comes last
        {{"prog"}, {"prog", file}},
        {{"prog", "%F", "%F"}, {"prog", file, file}},
        {{"prog", "x%"}, {"prog", "x%", file}},
    };
    // 1 % size picks the second word, or the only one for a one-word case, so the message never
    // indexes out of range.
    for (const Case& c : cases) EXPECT_EQ(expand_exec(c.in, file), c.out) << c.in[1 % c.in.size()];
}
