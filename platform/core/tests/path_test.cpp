/*
 * Tests the path helpers. `full_path` turns backslashes into slashes, resolves "." and "..", and
 * puts a relative name under the current directory. `split_path` cuts a path into directory, name
 * and extension. `search_file` looks for a name as given, then on PATH, then as a system program
 * standing in for a DOS program name. `free_disk_space` reports the space for a folder, or 0 when
 * it does not exist. Files come from a `TestDir`, and PATH is set through `ScopedEnv`.
 */
#include "platform/path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_dir.h"

using namespace platform;

TEST(Path, FullPathResolvesDotsAndBackslashes) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/a/b/../c", "/a/c"}, {"\\a\\.\\b", "/a/b"}, {"/..", "/"}, {"/a//b/", "/a/b/"}, {"/", "/"},
    };
    // The ".." at the root stays at the root, and a doubled separator collapses while a trailing
    // one is kept.
    for (const auto& c : cases) EXPECT_EQ(full_path(c.in), c.out) << c.in;
    // A relative name is joined to the current directory with exactly one separator.
    EXPECT_EQ(full_path("x"), with_trailing_separator(current_directory()) + "x");
}

TEST(Path, SplitPath) {
    struct Case {
        const char* in;
        const char* dir;
        const char* name;
        const char* ext;
    } cases[] = {
        {"/tmp/SAMPLE.ARC", "/tmp/", "SAMPLE", ".ARC"},
        {"C:\\X\\a.b.c", "C:/X/", "a.b", ".c"},
        {"noext", "", "noext", ""},
        {"/d/.hidden", "/d/", ".hidden", ""},
        {"/d.x/file", "/d.x/", "file", ""},
    };
    // Only the last dot of the name starts the extension ("a.b.c" gives "a.b" and ".c"). A leading
    // dot belongs to the name, and a dot in the directory does not count.
    for (const auto& c : cases) {
        PathParts p = split_path(c.in);
        EXPECT_EQ(p.directory, c.dir) << c.in;
        EXPECT_EQ(p.name, c.name) << c.in;
        EXPECT_EQ(p.extension, c.ext) << c.in;
    }
}

TEST(Path, SearchFindsGivenNameThenPathThenDosAlternative) {
    TestDir dir;
    std::string bin = dir.path() + "bin/";
    dir.file("bin/arj", "#!/bin/sh\n");
    dir.file("bin/PKXARC.COM", "");
    dir.file("bin/other.txt", "");
    dir.file("local.dat", "");
    // The first PATH entry does not exist, so the search has to skip it and go on to `bin`.
    ScopedEnv path("PATH", "/nonexistent:" + bin);

    // No "ARJ.EXE" exists, yet "bin/arj" is found: the name without ".EXE", in lower case.
    EXPECT_EQ(search_file("ARJ.EXE"), bin + "arj");            // DOS name -> system program
    EXPECT_EQ(search_file("PKXARC.COM"), bin + "PKXARC.COM");  // exact name wins
    EXPECT_EQ(search_file("other.txt"), bin + "other.txt");
    EXPECT_EQ(search_file(dir.path() + "local.dat"), dir.path() + "local.dat");
    EXPECT_EQ(search_file("OTHER.EXE"), std::nullopt);  // only .EXE/.COM/.BAT map
    EXPECT_EQ(search_file("RAR.EXE"), std::nullopt);
    EXPECT_EQ(search_file(""), std::nullopt);
    EXPECT_EQ(search_file(dir.path() + "bin"), std::nullopt);  // directories are not files
    // A name with a directory part is not looked for on PATH.
    EXPECT_EQ(search_file("sub/arj"), std::nullopt);
}

TEST(Path, FreeDiskSpace) {
    // A folder that does not exist gives 0 rather than an error.
    EXPECT_GT(free_disk_space("/"), 0u);
    EXPECT_EQ(free_disk_space("/nonexistent/dir"), 0u);
}
