/*
 * Checks how files are matched to the programs that open them, using the shared fake XDG tree. It
 * covers MIME types from the tree's own database, default and candidate applications read from
 * mimeapps lists and caches in priority order, and the skipping of unusable entries. It also
 * covers terminal programs run through x-terminal-emulator, the editor variables, the file manager
 * and the PATH search. Each test writes the lists and desktop entries it needs into the emptied
 * tree, then compares the returned argument vector, whose first element is a full program path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fake_xdg.h"
#include "platform/path.h"
#include "platform/ui/association.h"
#include "platform/ui/mime_apps.h"
#include "test_dir.h"

// One tree serves every test in the process, defined outside this file; tests reuse it through
// reset() rather than building a new one.
extern FakeXdg* fake_xdg_tree;

using namespace platform::ui;

class Association : public ::testing::Test {
protected:
    // reset() recreates the config, data, bin and log folders and unsets XDG_CURRENT_DESKTOP,
    // VISUAL and EDITOR, so setenv calls in one test do not reach the next.
    void SetUp() override { xdg.reset(); }

    // A file of the fake tree's MIME types to ask about.
    std::string file(const std::string& name) const {
        // The content is plain text, so the type is decided by the name's extension against the
        // fake database's globs; "a.dat" gives the fake data type.
        xdg.write("files/" + name, "hello\n");
        return xdg.root() + "/files/" + name;
    }

    FakeXdg& xdg = *fake_xdg_tree;
};

TEST_F(Association, MimeTypesComeFromTheDatabase) {
    EXPECT_EQ(mime_type_of(file("a.txt")), "text/plain");
    // "B.ZOO" still matches the "*.zoo" glob.
    EXPECT_EQ(mime_type_of(file("B.ZOO")), "application/x-zoo");  // globs ignore case
    EXPECT_EQ(mime_type_of(file("c.c")), "text/x-csrc");
}

// The Exec line's %i, %c and %k expand to nothing, %f becomes the whole path, and "viewer" is
// resolved to its full path in the fake bin folder.
TEST_F(Association, DefaultApplicationWithItsExecLine) {
    std::string viewer = xdg.program("viewer");
    xdg.application("share/applications", "viewer.desktop", "viewer --view %f %i %c %k");
    xdg.write("config/mimeapps.list",
              "[Default Applications]\napplication/x-zoo=viewer.desktop;\n");
    // The blank in the name checks that the path stays a single argument.
    const std::string zoo = file("with blank.zoo");
    auto command = find_executable(zoo);
    ASSERT_TRUE(command);
    EXPECT_EQ(*command, (Command{viewer, "--view", zoo}));
}

TEST_F(Association, ListsAreReadInOrderOfImportance) {
    // Every candidate exists as a program and as an entry, so only the lists decide the winner;
    // the winner is read from the file name of the command's first argument.
    for (const char* name : {"user", "system", "datahome", "dataapp", "cache"}) {
        xdg.program(name);
        xdg.application("share/applications", std::string(name) + ".desktop", name);
    }
    const std::string zoo = file("x.zoo");
    auto winner = [&] {
        auto c = find_executable(zoo);
        return c ? std::filesystem::path((*c)[0]).filename().string() : "none";
    };
    const auto list = [](const char* id) {
        return std::string("[Default Applications]\napplication/x-zoo=") + id + "\n";
    };
    // Entries alone associate nothing: without a list or cache naming one, there is no command.
    EXPECT_EQ(winner(), "none");
    // Each write adds a more important source, and each check shows it overriding all earlier
    // ones: cache, data-dir defaults.list, data-home list, system config list, user config list.
    xdg.write("share/applications/mimeinfo.cache",
              "[MIME Cache]\napplication/x-zoo=cache.desktop;\n");
    EXPECT_EQ(winner(), "cache");
    xdg.write("share/applications/defaults.list", list("dataapp.desktop"));
    EXPECT_EQ(winner(), "dataapp");
    xdg.write("home/applications/mimeapps.list", list("datahome.desktop"));
    EXPECT_EQ(winner(), "datahome");
    xdg.write("etc/mimeapps.list", list("system.desktop"));
    EXPECT_EQ(winner(), "system");
    xdg.write("config/mimeapps.list", list("user.desktop"));
    EXPECT_EQ(winner(), "user");
    // With a current desktop of "Fake:Other", the lowercased first name gives "fake-mimeapps.list"
    // in the user config, and that list beats the plain user list.
    setenv("XDG_CURRENT_DESKTOP", "Fake:Other", 1);
    xdg.write("config/fake-mimeapps.list", list("cache.desktop"));
    EXPECT_EQ(winner(), "cache");
}

// Each listed entry before the last is unusable for a different reason: absent.desktop does not
// exist, noprogram's command is not on PATH, notry's TryExec program is missing, and hidden is
// Hidden. The last is found in a subfolder.
TEST_F(Association, UninstalledApplicationsAreSkipped) {
    std::string good = xdg.program("good");
    xdg.application("share/applications", "noprogram.desktop", "not-on-path %f");
    xdg.application("share/applications", "notry.desktop", "good %f", "TryExec=missing-check\n");
    xdg.application("share/applications", "hidden.desktop", "good %f", "Hidden=true\n");
    xdg.application("share/applications/vendor", "good.desktop", "good %f");
    // "vendor-good.desktop" names share/applications/vendor/good.desktop: the subfolder becomes a
    // prefix joined with '-'.
    xdg.write("config/mimeapps.list",
              "[Default "
              "Applications]\napplication/"
              "x-zoo=absent.desktop;noprogram.desktop;notry.desktop;hidden.desktop;vendor-good."
              "desktop\n");
    auto command = find_executable(file("a.zoo"));
    ASSERT_TRUE(command);
    EXPECT_EQ((*command)[0], good);
}

TEST_F(Association, RemovedAssociationsHideAddedAndCachedOnes) {
    xdg.program("first");
    std::string second = xdg.program("second");
    xdg.application("share/applications", "first.desktop", "first");
    xdg.application("share/applications", "second.desktop", "second");
    xdg.write("share/applications/mimeinfo.cache",
              "[MIME Cache]\napplication/x-zoo=first.desktop;second.desktop\n");
    // A removed association in a list also hides the same entry when it comes from the cache, so
    // second wins although first is listed before it.
    xdg.write("config/mimeapps.list", "[Removed Associations]\napplication/x-zoo=first.desktop\n");
    auto command = find_executable(file("a.zoo"));
    ASSERT_TRUE(command);
    EXPECT_EQ((*command)[0], second);
    // Added associations of the same list come before the caches.
    xdg.write("config/mimeapps.list", "[Added Associations]\napplication/x-zoo=second.desktop\n");
    // The added association comes first and the cache follows, with second.desktop listed only
    // once although both sources name it.
    EXPECT_EQ(candidate_applications(XdgPaths::from_environment(), "application/x-zoo"),
              (std::vector<std::string>{"second.desktop", "first.desktop"}));
}

// In the fake database text/x-csrc is a subclass of text/plain, so a C file falls back to the text
// default; %U expands to the single path.
TEST_F(Association, ParentTypesServeSubtypes) {
    std::string editor = xdg.program("editor");
    xdg.application("share/applications", "editor.desktop", "editor %U");
    xdg.write("config/mimeapps.list", "[Default Applications]\ntext/plain=editor.desktop\n");
    const std::string c = file("main.c");
    auto command = find_executable(c);
    ASSERT_TRUE(command);
    EXPECT_EQ(*command, (Command{editor, c}));
}

// a.dat has no association at all, and a.txt's only default names an entry that does not exist;
// both give no command.
TEST_F(Association, NoneFoundIsNone) {
    xdg.write("config/mimeapps.list", "[Default Applications]\ntext/plain=nowhere.desktop\n");
    EXPECT_FALSE(find_executable(file("a.dat")));
    EXPECT_FALSE(find_executable(file("a.txt")));
}

TEST_F(Association, NotepadIsTheTextApplicationElseTheEditorVariables) {
    // With PATH holding only the fake bin, no terminal emulator or editor from the host can be
    // found.
    ScopedEnv only_fake_programs("PATH", xdg.root() + "/bin");  // no terminal emulator
    const std::string txt = file("n.txt");
    // No default text application and no editor variables means no command.
    EXPECT_FALSE(notepad_command(txt));
    std::string ed = xdg.program("ed-fake");
    // The variable is split into words; the first is resolved on PATH and the file is appended
    // after the remaining words.
    setenv("EDITOR", "ed-fake -x", 1);
    EXPECT_EQ(notepad_command(txt), (Command{ed, "-x", txt}));
    std::string vi = xdg.program("vi-fake");
    // VISUAL, when its program is installed, is preferred over EDITOR; when it is not installed
    // the code falls back to EDITOR.
    setenv("VISUAL", "vi-fake", 1);
    EXPECT_EQ(notepad_command(txt), (Command{vi, txt}));
    setenv("VISUAL", "not-installed", 1);
    EXPECT_EQ(notepad_command(txt), (Command{ed, "-x", txt}));
    std::string pad = xdg.program("pad");
    xdg.application("share/applications", "pad.desktop", "pad");
    // A configured default text application beats both editor variables.
    xdg.write("config/mimeapps.list", "[Default Applications]\ntext/plain=pad.desktop\n");
    EXPECT_EQ(notepad_command(txt), (Command{pad, txt}));
}

TEST_F(Association, ProgramsForTheTerminalRunInOneOrYieldToGraphicalOnes) {
    ScopedEnv only_fake_programs("PATH", xdg.root() + "/bin");
    const std::string txt = file("t.txt");
    const std::string vim = xdg.program("vim");
    const std::string pad = xdg.program("pad");
    xdg.application("share/applications", "vim.desktop", "vim %F", "Terminal=true\n");
    xdg.application("share/applications", "pad.desktop", "pad %F", "Terminal=false\n");
    // The cache lists the terminal program before the graphical one, to show when the order is
    // overridden.
    const std::string vim_first = "[MIME Cache]\ntext/plain=vim.desktop;pad.desktop;\n";
    struct Case {
        const char* what;
        std::string mimeapps;  // config/mimeapps.list
        std::string cache;     // share/applications/mimeinfo.cache
        bool terminal_installed;
        std::optional<Command> command;  // "TERM" stands for the terminal's path
    };
    // Expected commands may hold "TERM" as their first word, replaced in the loop once the
    // terminal's path is known.
    const Case cases[] = {
        {"a chosen default runs in a terminal", "[Default Applications]\ntext/plain=vim.desktop\n",
         vim_first, true, Command{"TERM", "-e", vim, txt}},
        {"without a terminal the default yields",
         "[Default Applications]\ntext/plain=vim.desktop\n", vim_first, false, Command{pad, txt}},
        {"a graphical program comes first", "", vim_first, true, Command{pad, txt}},
        {"the terminal program alone", "", "[MIME Cache]\ntext/plain=vim.desktop;\n", true,
         Command{"TERM", "-e", vim, txt}},
        {"the terminal program alone, no terminal", "", "[MIME Cache]\ntext/plain=vim.desktop;\n",
         false, std::nullopt},
    };
    for (const Case& c : cases) {
        // The terminal is removed at the start of every case, so a case without one does not see
        // the previous case's program.
        std::filesystem::remove(xdg.root() + "/bin/x-terminal-emulator");
        // When the terminal is installed, a Terminal=true entry runs as the terminal program,
        // "-e", then its own words; without a terminal such an entry is passed over for the next
        // candidate or gives no command.
        const std::string term = c.terminal_installed ? xdg.program("x-terminal-emulator") : "";
        xdg.write("config/mimeapps.list", c.mimeapps);
        xdg.write("share/applications/mimeinfo.cache", c.cache);
        std::optional<Command> expected = c.command;
        if (expected && (*expected)[0] == "TERM") (*expected)[0] = term;
        EXPECT_EQ(find_executable(txt), expected) << c.what;
    }
    // The editor variables are for terminals too.
    std::filesystem::remove(xdg.root() + "/share/applications/mimeinfo.cache");
    // Emptying the cache, the list and both entries leaves only EDITOR to decide, and with a
    // terminal installed the editor runs inside it.
    xdg.write("config/mimeapps.list", "");
    std::filesystem::remove(xdg.root() + "/share/applications/pad.desktop");
    std::filesystem::remove(xdg.root() + "/share/applications/vim.desktop");
    ScopedEnv editor("EDITOR", "vim -n");
    const std::string term = xdg.program("x-terminal-emulator");
    EXPECT_EQ(notepad_command(txt), (Command{term, "-e", vim, "-n", txt}));
}

TEST_F(Association, FileManagerOpensTheFolder) {
    // Without an inode/directory association there is no file manager command.
    EXPECT_FALSE(file_manager_command("/some/folder"));
    std::string files = xdg.program("files");
    xdg.application("share/applications", "files.desktop", "files --new-window %U");
    // The association is read from a mimeapps list in a data folder; %U becomes the folder path.
    xdg.write("share/applications/mimeapps.list",
              "[Default Applications]\ninode/directory=files.desktop\n");
    EXPECT_EQ(file_manager_command("/some/folder"),
              (Command{files, "--new-window", "/some/folder"}));
}

TEST_F(Association, ProgramsAreFoundOnPathOnly) {
    // A bare name is searched on PATH, and an absolute path to an executable file is returned
    // unchanged.
    std::string prog = xdg.program("tool");
    EXPECT_EQ(find_program("tool"), prog);
    EXPECT_EQ(find_program(prog), prog);
    EXPECT_FALSE(find_program("no-such-tool"));
    EXPECT_FALSE(find_program(""));
    // write() sets no execute bit, so this file is refused although it exists on PATH.
    xdg.write("bin/not-executable", "#!/bin/sh\n");
    EXPECT_FALSE(find_program("not-executable"));
    EXPECT_FALSE(find_program(xdg.root() + "/bin"));  // a directory is no program
}
