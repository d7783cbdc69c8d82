/*
 * Tests key files parsed from strings and read from disk. It covers lines before any group,
 * comments, lines without a key or '=', repeated keys, list splitting with escaped separators,
 * value unescaping, and a size cap on reading.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/key_file.h"

using namespace platform;

TEST(KeyFile, GroupsKeysCommentsAndJunk) {
    KeyFile f = parse_key_file(
        "orphan=1\n# comment\n[A]\nx = 1 \r\ny=2\nx=again\nno equals sign\n=empty key\n[B]\nx=3");
    // orphan=1 comes before any group header, so it belongs to no group.
    EXPECT_EQ(f.value("A", "orphan"), nullptr);
    ASSERT_NE(f.value("A", "x"), nullptr);
    EXPECT_EQ(*f.value("A", "x"), "1");  // first value kept, blanks and CR trimmed
    EXPECT_EQ(*f.value("A", "y"), "2");
    EXPECT_EQ(*f.value("B", "x"), "3");  // last line without LF
    EXPECT_EQ(f.value("A", ""), nullptr);
    EXPECT_EQ(f.value("C", "x"), nullptr);
}

TEST(KeyFile, UnclosedGroupHeaderDropsItsKeys) {
    // "[A" never closes, so x=1 has no group and only group B is kept.
    KeyFile f = parse_key_file("[A\nx=1\n[B]\ny=2\n");
    EXPECT_EQ(f.groups.size(), 1u);
    EXPECT_EQ(*f.value("B", "y"), "2");
}

TEST(KeyFile, ValuesAndLists) {
    struct Case {
        const char* raw;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"a.desktop;b.desktop;", {"a.desktop", "b.desktop"}},
        {";;a;;", {"a"}},
        {"a\\;b;c", {"a;b", "c"}},
        {"a\\\\;b", {"a\\", "b"}},  // an escaped backslash, then a separator
        {"x\\sy", {"x y"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(split_list(c.raw), c.items) << c.raw;
    // Known escapes become a space, tab, newline and backslash. An unknown one such as \q and a
    // trailing lone backslash stay as written.
    EXPECT_EQ(unescape_value("a\\sb\\tc\\nd\\\\e\\qf\\"), "a b\tc\nd\\e\\qf\\");
}

TEST(KeyFile, ReadRefusesMissingAndOversizedFiles) {
    EXPECT_FALSE(read_key_file("/nonexistent/file"));
    const std::string path = testing::TempDir() + "big.list";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("[A]\nx=123456789\n", f);
    std::fclose(f);
    // The second argument caps the size: the 16-byte file passes a cap of 100 and fails a cap of
    // 10.
    EXPECT_TRUE(read_key_file(path, 100));
    EXPECT_FALSE(read_key_file(path, 10));
}
