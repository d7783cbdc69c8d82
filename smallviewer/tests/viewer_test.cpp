/*
 * These tests drive ViewerWindow through its commands, open_archive and drop_files, then check
 * three records the fixture keeps. The first is the module log, which has one line per library
 * request in the form verb|number|number|member|target. The second is the commands the recording
 * launcher got, and the third is the message boxes, whose answers come from `answers`. Environment
 * variables make the LZH module return error codes or change how it extracts. Each View extracts
 * into a new numbered folder under the process's own brisk32-<pid> folder in TMPDIR, which is what
 * view_dir(n) computes.
 */
#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <ctime>
#include <filesystem>
#include <map>

#include <utime.h>

#include "corax32.h"
#include "corax32_files.h"
#include "listing/listing_reader.h"
#include "texts.h"
#include "viewer_fixture.h"

using brisk::ViewerWindow;
using Command = platform::ui::Command;

namespace {

// The log line of a List request: the size of the request struct, zero, and null member and
// target.
std::string list_call() {
    return "List|" + std::to_string(sizeof(ArchiveRequest)) + "|0|(null)|(null)";
}

// Sets the modification time of `path` to noon, local time, of a day.
void set_local_day(const std::string& path, int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    const std::time_t time = std::mktime(&tm);
    // utime sets both the access time and the modification time to that moment.
    const utimbuf times{time, time};
    ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

}  // namespace

TEST_F(ViewerTest, OpensTheArchiveOfTheCommandLineSizedToItsRows) {
    const std::string path = archive("three.lzh", {"A.TXT", "B.ZIP", "NOEXT"});
    auto w = window_on(path);
    EXPECT_EQ(w->archive(), path);
    EXPECT_EQ(w->windowTitle(), QString::fromStdString("Small archiv viewer [" + path + "]"));
    ASSERT_EQ(row_count(*w), 3);
    EXPECT_TRUE(row_text(*w, 1).startsWith("B.ZIP\t1234\t567"));
    // Opening the window makes exactly one library request, the List.
    EXPECT_EQ(module_calls(), (std::vector<std::string>{list_call()}));
    // Client area: the heading row plus three rows plus the list's border.
    const int border = w->pane()->list()->frameWidth();
    // The pane is as wide as the last column position and as tall as the heading plus three rows,
    // with the list frame added on both sides.
    EXPECT_EQ(w->pane()->size(), QSize(w->pane()->columns()[6] + 2 * border,
                                       4 * w->pane()->line_height() + 2 * border));
    EXPECT_EQ(w->pane()->list()->verticalScrollBar()->maximum(), 0);  // every row shows
}

TEST_F(ViewerTest, TheFirstRowIsSelectedAndTheKeysMoveTheSelection) {
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i) names.push_back("M" + std::to_string(i) + ".TXT");
    auto w = window_on(archive("keys.lzh", names));
    const auto selected = [&] {
        return std::string(corax::listing_member_name(w->pane()->selected_row()));
    };
    // The keys go to the list widget itself, as keyboard input would.
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w->pane()->list(), &event);
    };
    EXPECT_EQ(selected(), "M0.TXT");
    struct Step {
        Qt::Key key;
        std::string selected;
    };
    const Step steps[] = {
        {Qt::Key_Down, "M1.TXT"}, {Qt::Key_Down, "M2.TXT"}, {Qt::Key_Up, "M1.TXT"},
        {Qt::Key_End, "M99.TXT"}, {Qt::Key_Home, "M0.TXT"},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(selected(), step.selected) << step.key;
    }
    // A page moves by more than one row, and back.
    press(Qt::Key_PageDown);
    const std::string paged = selected();
    EXPECT_NE(paged, "M0.TXT");
    EXPECT_NE(paged, "M1.TXT");
    press(Qt::Key_PageUp);
    EXPECT_EQ(selected(), "M0.TXT");

    // A one-member archive is ready for View at once.
    w->open_archive(archive("one.lzh", {"ONLY.ZIP"}));
    EXPECT_EQ(selected(), "ONLY.ZIP");
    w->run_command(brisk::kCmdView);
    EXPECT_EQ(launcher->runs.size(), 1u);
}

TEST_F(ViewerTest, AnArchiveNameThatIsNotUtf8OpensAndShowsAsLatin1) {
    // The path holds the byte 0xE4, which is not valid UTF-8. archive() must return the bytes
    // unchanged, while the title shows them decoded as Latin-1.
    const std::string path = archive("M\xE4rz.lzh", {"A.TXT", "B.TXT"});
    auto w = window_on(path);
    EXPECT_EQ(w->archive(), path);
    EXPECT_EQ(row_count(*w), 2);
    EXPECT_TRUE(w->windowTitle().endsWith(QString::fromUtf8("M\u00e4rz.lzh]")));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ViewerTest, ALongListingScrollsInsteadOfGrowingPastTheScreen) {
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) names.push_back("MEMBER" + std::to_string(i) + ".TXT");
    auto w = window_on(archive("long.lzh", names));
    ASSERT_EQ(row_count(*w), 300);
    const QRect available = w->screen()->availableGeometry();
    // With 300 rows the window stops growing at the screen's available area and the list scrolls
    // instead.
    EXPECT_TRUE(available.contains(w->frameGeometry()))
        << "window " << w->frameGeometry().x() << "," << w->frameGeometry().y() << " "
        << w->frameGeometry().width() << "x" << w->frameGeometry().height() << " screen "
        << available.width() << "x" << available.height();
    EXPECT_GT(w->pane()->list()->verticalScrollBar()->maximum(), 0);
    // The scroll bar takes no room from the columns.
    EXPECT_GE(w->pane()->list()->viewport()->width(), w->pane()->columns()[6]);
}

TEST_F(ViewerTest, AHundredThousandRowsOpenAndTheLastOneIsViewedByTheEndKey) {
    constexpr int kRows = 100000;
    std::vector<std::string> names;
    names.reserve(kRows);
    for (int i = 0; i < kRows; ++i) names.push_back("MEMBER" + std::to_string(i) + ".ZIP");
    auto w = window_on(archive("many.lzh", names));
    ASSERT_EQ(row_count(*w), kRows);
    EXPECT_EQ(row_text(*w, 0), "MEMBER0.ZIP\t1234\t567\t54%\t24.12.93\t08:15\t\t");
    EXPECT_EQ(row_text(*w, kRows - 1), "MEMBER99999.ZIP\t1234\t567\t54%\t24.12.93\t08:15\t\t");
    EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));

    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(w->pane()->list(), &end);
    // End selects the last of the 100000 rows, and the selected row's text is that member's full
    // row.
    EXPECT_EQ(w->pane()->selected_row(), names.back() + "\t1234\t567\t54%\t24.12.93\t08:15\t\t");
    // The view scrolled to it.
    const QRect last = w->pane()->list()->visualRect(w->pane()->model()->index(kRows - 1));
    EXPECT_TRUE(w->pane()->list()->viewport()->rect().contains(last));
    w->run_command(brisk::kCmdView);
    // View of the last row extracts only that member's name into the first view folder.
    EXPECT_EQ(module_calls().back(), "Extract|4|512|MEMBER99999.ZIP|" + view_dir(1));
    EXPECT_EQ(launcher->runs,
              (std::vector<Command>{{BRISK32_PROGRAM, view_dir(1) + "/MEMBER99999.ZIP"}}));
}

TEST_F(ViewerTest, ListingRowsSplitAtRunsOfLineBreaksAndLongRowsStayWhole) {
    const std::string long_name(400, 'N');
    // In this text any run of CR and LF characters ends a row, so "\r\n\r\n\n" and the single "\r"
    // each give one break. The 404-character name stays a single row.
    const std::string path =
        dir.file("odd.lzh", "A\t1\t\r\n\r\n\nB\t2\t\r" + long_name + ".TXT\t3\t\n");
    auto w = window_on(path);
    ASSERT_EQ(row_count(*w), 3);
    EXPECT_EQ(row_text(*w, 2).toStdString(), long_name + ".TXT\t3\t");
    // The whole name is the member a view asks for.
    select_row(*w, 2);
    w->run_command(brisk::kCmdView);
    ASSERT_EQ(module_calls().size(), 2u);
    // The extract request carries the whole long name, not a cut one.
    EXPECT_EQ(module_calls()[1], "Extract|4|512|" + long_name + ".TXT|" + view_dir(1));
}

// ARC rows count their years from 1900: the rows' display text, which the
// list draws and the printout prints, has the whole year, while the rows'
// bytes stay as the archive library gave them. The fake LZH archive's dates
// are shown as they stand.
TEST_F(ViewerTest, ArcDatesShowTheWholeYearAndTheRowBytesStay) {
    // The ARC module directory is added after the LZH one, so that the ARC archive can be listed.
    // This scope's ScopedEnv is in effect until the end of the test.
    ScopedEnv modules{"CORAX_MODULE_PATH", std::string(FAKE_MODULE_DIR) + ":" + ARC_MODULE_DIR};
    const std::string old_file = dir.file("OLD.TXT", "old\n");
    const std::string new_file = dir.file("NEW.TXT", "new\n");
    set_local_day(old_file, 1994, 3, 7);
    set_local_day(new_file, 2026, 12, 13);
    const std::string path = dir.path() + "DATES.ARC";
    // Builds a real ARC archive holding both files without their paths, through the library's
    // direct append.
    ASSERT_EQ(CxAppendDirect(nullptr, path.c_str(), nullptr,
                             cx_join_files({old_file, new_file}).c_str(), ARF_NOPATHS, nullptr),
              CX_OK);
    auto w = window_on(path);
    ASSERT_EQ(row_count(*w), 2);
    // The member's name, its date as shown and as stored.
    const std::map<std::string, std::pair<std::string, std::string>> dates = {
        {"OLD.TXT", {"07.03.1994", "07.03.94"}}, {"NEW.TXT", {"13.12.2026", "13.12.126"}}};
    for (int i = 0; i < 2; ++i) {
        // row_bytes gives the row as the library produced it, and row_text gives the display text,
        // so the two can differ in the date field.
        const std::string bytes(w->pane()->model()->row_bytes(i));
        const corax::ListingFields stored = corax::listing_fields(bytes);
        ASSERT_EQ(dates.count(std::string(stored[0])), 1u) << bytes;
        const auto& [shown_date, stored_date] = dates.at(std::string(stored[0]));
        EXPECT_EQ(stored[4], stored_date) << bytes;
        const QStringList fields = row_text(*w, i).split(QLatin1Char('\t'));
        ASSERT_GT(fields.size(), 4) << bytes;
        EXPECT_EQ(fields[4].toStdString(), shown_date) << bytes;
    }

    // An LZH row keeps a date like "13.12.126" exactly as it stands, and no year is expanded.
    auto lzh = window_on(dir.file("given.lzh", "A.TXT\t1\t1\t0%\t13.12.126\t10:00\t\t\n"));
    ASSERT_EQ(row_count(*lzh), 1);
    EXPECT_EQ(row_text(*lzh, 0), "A.TXT\t1\t1\t0%\t13.12.126\t10:00\t\t");
}

TEST_F(ViewerTest, AFailedListIsShownAndChangesNothing) {
    const std::string first = archive("first.lzh", {"A.TXT"});
    auto w = window_on(first);
    const QString title = w->windowTitle();
    // BRISK_FAKE_RESULT makes the module return that code. It is unset right after the call, so
    // later requests succeed.
    setenv("BRISK_FAKE_RESULT", "2021", 1);
    w->open_archive(archive("second.lzh", {"B.TXT", "C.TXT"}));
    unsetenv("BRISK_FAKE_RESULT");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "CORAX Problem");
    EXPECT_EQ(boxes[0].text, "Broken Archiv");
    EXPECT_EQ(boxes[0].owner, static_cast<HWND>(w.get()));
    EXPECT_EQ(boxes[0].style, MB_ICONHAND);
    // A failed List keeps the previous archive, title and rows.
    EXPECT_EQ(w->windowTitle(), title);
    EXPECT_EQ(w->archive(), first);
    EXPECT_EQ(row_count(*w), 1);
}

TEST_F(ViewerTest, ViewWithoutSelectionDoesNothing) {
    auto w = window_on(archive("a.lzh", {"A.TXT", "B.TXT"}));
    w->pane()->list()->clearSelection();
    w->run_command(brisk::kCmdView);
    // Without a selection, View makes no extract request, starts no program and shows no box.
    EXPECT_EQ(module_calls().size(), 1u);  // the list only
    EXPECT_TRUE(launcher->runs.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ViewerTest, ViewedMembersGoToTheRightProgram) {
    // The program and desktop entries written to the XDG tree, with mimeapps.list, decide which
    // program opens which type.
    std::string zoo_viewer = xdg.program("zooview");
    std::string pad = xdg.program("pad");
    xdg.application("share/applications", "zooview.desktop", "zooview --open %f");
    xdg.application("share/applications", "pad.desktop", "pad %U");
    xdg.write("config/mimeapps.list",
              "[Default Applications]\napplication/x-zoo=zooview.desktop\ntext/plain=pad.desktop\n"
              "application/zip=zooview.desktop\n");
    const std::vector<std::string> members = {"INNER.ZIP", "inner.arj", "PETS.ZOO",
                                              "NOTES.DAT", "A.B.TAR",   "README.TXT"};
    auto w = window_on(archive("mixed.lzh", members));
    const auto t = [&](int view) { return view_dir(view); };
    struct Case {
        int row;
        Command command;
    };
    const Case cases[] = {
        {0, {BRISK32_PROGRAM, t(1) + "/INNER.ZIP"}},  // archives open in a second viewer
        {1, {BRISK32_PROGRAM, t(2) + "/inner.arj"}},
        {2, {zoo_viewer, "--open", t(3) + "/PETS.ZOO"}},  // .ZOO goes to its program
        {3, {pad, t(4) + "/NOTES.DAT"}},                  // no association: NOTEPAD
        {4, {BRISK32_PROGRAM, t(5) + "/A.B.TAR"}},
        {5, {pad, t(6) + "/README.TXT"}},
    };
    for (const Case& c : cases) {
        launcher->runs.clear();
        select_row(*w, c.row);
        w->run_command(brisk::kCmdView);
        ASSERT_EQ(launcher->runs.size(), 1u) << members[c.row];
        EXPECT_EQ(launcher->runs[0], c.command) << members[c.row];
        // The member must exist in the folder of its own view; the n-th view of this window uses
        // folder n.
        EXPECT_TRUE(platform::file_exists(t(c.row + 1) + "/" + members[c.row])) << members[c.row];
        EXPECT_FALSE(w->busy());
    }
    const std::vector<std::string> calls = module_calls();
    // One List request plus one Extract request per member.
    ASSERT_EQ(calls.size(), 1 + members.size());
    EXPECT_EQ(calls[3], "Extract|4|512|PETS.ZOO|" + t(3));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ViewerTest, ViewOpensTheFileWhereTheExtractionPutItOrSaysThereIsNone) {
    struct Case {
        const char* extraction;  // how the fake module extracts
        std::string member;
        std::string opened;  // below the view's folder; empty: none
    };
    const Case cases[] = {
        {"paths", "sub/inner.zip", "/sub/inner.zip"},
        {"base", "sub/inner.zip", "/inner.zip"},
        {"base", "..\\up.zip", "/up.zip"},  // never looked for outside the folder
        {"none", "sub/inner.zip", ""},
    };
    std::vector<std::string> members;
    for (const Case& c : cases) members.push_back(c.member);
    auto w = window_on(archive("paths.lzh", members));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        launcher->runs.clear();
        boxes.clear();
        // BRISK_FAKE_EXTRACT chooses whether the module keeps the member's path, keeps only its
        // base name, or writes nothing. The ScopedEnv restores the variable at the end of each
        // pass.
        ScopedEnv extraction("BRISK_FAKE_EXTRACT", c.extraction);
        select_row(*w, static_cast<int>(i));
        w->run_command(brisk::kCmdView);
        const std::string folder = view_dir(static_cast<int>(i) + 1);
        EXPECT_EQ(module_calls().back(), "Extract|4|512|" + c.member + "|" + folder);
        // When no file is found at the member's relative path or under its base name in the view
        // folder, the window shows a box and starts nothing.
        if (c.opened.empty()) {
            EXPECT_TRUE(launcher->runs.empty());
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "The extracted file " + c.member + " was not found");
            EXPECT_EQ(boxes[0].caption, "error");
            EXPECT_EQ(boxes[0].style, MB_OK | MB_ICONHAND);
        } else {
            EXPECT_EQ(launcher->runs, (std::vector<Command>{{BRISK32_PROGRAM, folder + c.opened}}))
                << c.member;
            EXPECT_TRUE(boxes.empty());
        }
    }
}

TEST_F(ViewerTest, ExtractedMembersAreRemovedWithTheWindow) {
    // The process's own folder under TMPDIR, which holds the numbered view folders.
    const std::string own = temp_dir() + "/brisk32-" + std::to_string(getpid());
    {
        auto w = window_on(archive("a.lzh", {"A.ZIP"}));
        // The folder is created only by the first View, not when the window opens.
        EXPECT_FALSE(std::filesystem::exists(own));  // nothing viewed, nothing made
        select_row(*w, 0);
        w->run_command(brisk::kCmdView);
        EXPECT_TRUE(std::filesystem::exists(view_dir(1) + "/A.ZIP"));
    }
    // Destroying the window at the end of the block removes the folder and everything extracted
    // into it.
    EXPECT_FALSE(std::filesystem::exists(own));
}

TEST_F(ViewerTest, DoubleClickViews) {
    auto w = window_on(archive("a.lzh", {"A.ZIP"}));
    select_row(*w, 0);
    // The signal is emitted directly, so no mouse event is involved. It must start the same viewer
    // command that View would.
    emit w->pane()->list()->doubleClicked(w->pane()->list()->model()->index(0, 0));
    ASSERT_EQ(launcher->runs.size(), 1u);
    EXPECT_EQ(launcher->runs[0], (Command{BRISK32_PROGRAM, view_dir(1) + "/A.ZIP"}));
}

TEST_F(ViewerTest, AProgramThatCannotStartIsReported) {
    auto w = window_on(archive("a.lzh", {"NOTES.DAT", "B.ZIP"}));
    // NOTES.DAT has no association and there is no pad program, so nothing runs and a box is
    // shown.
    select_row(*w, 0);  // no association, no NOTEPAD
    w->run_command(brisk::kCmdView);
    EXPECT_TRUE(launcher->runs.empty());
    // run_and_wait now reports failure, so launching B.ZIP fails too and shows the same box.
    launcher->can_start = false;
    select_row(*w, 1);
    w->run_command(brisk::kCmdView);
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "CreateProcess Failed");
        EXPECT_EQ(box.caption, "error");
        EXPECT_EQ(box.style & MB_ICONMASK, MB_ICONHAND);
    }
}

TEST_F(ViewerTest, AFailedExtractIsShownAndLaunchesNothing) {
    auto w = window_on(archive("a.lzh", {"A.ZIP"}));
    select_row(*w, 0);
    // The module returns code 2024 for the extract, which is shown as "CRC Error". After the
    // failure the window is no longer busy.
    setenv("BRISK_FAKE_RESULT", "2024", 1);
    w->run_command(brisk::kCmdView);
    unsetenv("BRISK_FAKE_RESULT");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "CRC Error");
    EXPECT_TRUE(launcher->runs.empty());
    EXPECT_FALSE(w->busy());
}

// This test uses the real system launcher instead of the recording one. The temporary folder path
// and the member name both contain blanks.
TEST_F(ViewerTest, LaunchedProgramsGetThePathAsOneArgument) {
    // The real launcher, a temporary directory with a blank in its path and
    // NOTEPAD from the fake tree.
    xdg.program("pad");
    xdg.application("share/applications", "pad.desktop", "pad %f");
    xdg.write("config/mimeapps.list", "[Default Applications]\ntext/plain=pad.desktop\n");
    const std::string path = archive("a.lzh", {"MY NOTES.TXT"});
    brisk::ViewerServices services{brisk::system_launcher(), BRISK32_PROGRAM, {}};
    ViewerWindow w(std::move(services), path);
    select_row(w, 0);
    w.run_command(brisk::kCmdView);
    // The fake pad program records each run. The expected record holds the whole path, blanks
    // included, after the "1|".
    EXPECT_EQ(xdg.runs("pad"), (std::vector<std::string>{"1|" + view_dir(1) + "/MY NOTES.TXT"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ViewerTest, MemberNamesWithBlanksOrSemicolonsGoQuotedToTheLibrary) {
    auto w = window_on(archive("blanks.lzh", {"MY NOTES.ZIP", "A;B.ZIP", "PLAIN.ZIP"}));
    for (int row = 0; row < 3; ++row) {
        select_row(*w, row);
        w->run_command(brisk::kCmdView);
    }
    const std::vector<std::string> calls = module_calls();
    ASSERT_EQ(calls.size(), 4u);
    // A member name with a blank or ';' is wrapped in double quotes in the request, and a plain
    // name is not.
    EXPECT_EQ(calls[1], "Extract|4|512|\"MY NOTES.ZIP\"|" + view_dir(1));
    EXPECT_EQ(calls[2], "Extract|4|512|\"A;B.ZIP\"|" + view_dir(2));
    EXPECT_EQ(calls[3], "Extract|4|512|PLAIN.ZIP|" + view_dir(3));
    EXPECT_EQ(launcher->runs.size(), 3u);
    EXPECT_TRUE(boxes.empty());
    answers = {IDYES};
    select_row(*w, 0);
    w->run_command(brisk::kCmdDelete);
    // The Delete request quotes the name in the same way, and the deleted row leaves the listing.
    EXPECT_EQ(module_calls().back(), "Delete|4|512|\"MY NOTES.ZIP\"|(null)");
    EXPECT_EQ(row_count(*w), 2);
}

TEST_F(ViewerTest, DeleteAsksFirstAndOnlyYesDeletes) {
    struct Case {
        int answer;
        bool deleted;
    };
    const Case cases[] = {{IDNO, false}, {IDCANCEL, false}, {IDYES, true}};
    for (const Case& c : cases) {
        const std::string path = archive("d.lzh", {"KEEP.TXT", "GONE.TXT"});
        const std::string before = file_text(path);
        // The log is removed before each pass, so module_calls() shows only the List of this
        // pass's window and what follows it.
        std::filesystem::remove(dir.path() + "module.log");
        boxes.clear();
        auto w = window_on(path);
        select_row(*w, 1);
        answers = {c.answer};
        w->run_command(brisk::kCmdDelete);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text,
                  "Are you shure you want to Delete the selected File from the Archiv?");
        EXPECT_EQ(boxes[0].caption, "Security");
        EXPECT_EQ(boxes[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_EQ(boxes[0].owner, static_cast<HWND>(w.get()));
        if (c.deleted) {
            EXPECT_EQ(module_calls().back(), "Delete|4|512|GONE.TXT|(null)");
            ASSERT_EQ(row_count(*w), 1);
            EXPECT_TRUE(row_text(*w, 0).startsWith("KEEP.TXT\t"));
            // After the delete no row is selected, so a second Delete cannot remove another member
            // by accident.
            EXPECT_EQ(w->pane()->selected_row(), "");  // no other member is picked
        } else {
            // No, or closing the box with Cancel, makes no Delete request and leaves the archive's
            // bytes and rows as they were.
            EXPECT_EQ(module_calls().size(), 1u) << c.answer;
            EXPECT_EQ(file_text(path), before);
            EXPECT_EQ(row_count(*w), 2);
        }
    }
}

TEST_F(ViewerTest, DeleteWithoutSelectionAsksNothing) {
    auto w = window_on(archive("d.lzh", {"A.TXT"}));
    w->pane()->list()->clearSelection();
    // Without a selection, Delete asks nothing and sends no request.
    w->run_command(brisk::kCmdDelete);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(module_calls().size(), 1u);
}

TEST_F(ViewerTest, AFailedDeleteKeepsTheRow) {
    auto w = window_on(archive("d.lzh", {"A.TXT"}));
    select_row(*w, 0);
    answers = {IDYES};
    // Code 2027 fails the Delete after the confirmation was answered with Yes, so the error box is
    // the second box. The row stays in the listing.
    setenv("BRISK_FAKE_RESULT", "2027", 1);
    w->run_command(brisk::kCmdDelete);
    unsetenv("BRISK_FAKE_RESULT");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "File not found");
    EXPECT_EQ(row_count(*w), 1);
}

TEST_F(ViewerTest, DroppedFilesAreAppendedInOneRequestAndListedAgain) {
    const std::string path = archive("drop.lzh", {"OLD.TXT"});
    auto w = window_on(path);
    const std::vector<std::string> files = {dir.file("one.txt"), dir.file("two.c"),
                                            dir.file("three.bmp")};
    w->drop_files(platform::ui::FileDrop{files, QPoint(10, 20)});
    const std::vector<std::string> calls = module_calls();
    ASSERT_EQ(calls.size(), 3u);
    // All dropped paths go in one Append request, joined by blanks, and a fresh List request
    // follows it.
    EXPECT_EQ(calls[1], "Append|4|512|" + files[0] + " " + files[1] + " " + files[2] + "|(null)");
    EXPECT_EQ(calls[2], list_call());
    ASSERT_EQ(row_count(*w), 4);
    EXPECT_TRUE(row_text(*w, 3).startsWith("three.bmp\t"));
    // The pane grows by one line height for each added row: heading plus four rows.
    EXPECT_EQ(w->pane()->size().height(),
              5 * w->pane()->line_height() + 2 * w->pane()->list()->frameWidth());
    EXPECT_FALSE(w->busy());
}

TEST_F(ViewerTest, DroppedNamesWithBlanksOrSemicolonsAreQuoted) {
    auto w = window_on(archive("drop.lzh", {"OLD.TXT"}));
    const std::vector<std::string> files = {dir.file("my notes.txt"), dir.file("a;b.txt"),
                                            dir.file("plain.txt")};
    w->drop_files(platform::ui::FileDrop{files, QPoint()});
    const std::vector<std::string> calls = module_calls();
    ASSERT_EQ(calls.size(), 3u);
    // Paths with a blank or ';' are quoted, and the plain path is not.
    EXPECT_EQ(calls[1],
              "Append|4|512|\"" + files[0] + "\" \"" + files[1] + "\" " + files[2] + "|(null)");
    ASSERT_EQ(row_count(*w), 4);
    EXPECT_TRUE(row_text(*w, 1).startsWith("my notes.txt\t"));
    EXPECT_TRUE(row_text(*w, 2).startsWith("a;b.txt\t"));
}

TEST_F(ViewerTest, AFailedAppendIsShownAndNotListedAgain) {
    auto w = window_on(archive("drop.lzh", {"OLD.TXT"}));
    setenv("BRISK_FAKE_RESULT", "2023", 1);
    w->drop_files(platform::ui::FileDrop{{dir.file("one.txt")}, QPoint()});
    unsetenv("BRISK_FAKE_RESULT");
    // A failed Append is not followed by a List, so only the first List and the Append are logged.
    EXPECT_EQ(module_calls().size(), 2u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error Occured while Writing, Creating or reading Files");
}

TEST_F(ViewerTest, WhileBusyClosingIsRefusedAndCommandsAreIgnored) {
    auto w = window_on(archive("busy.lzh", {"A.ZIP", "B.TXT"}));
    bool closed_while_busy = true;
    // during_run is called inside run_and_wait, while the window is still busy with the View.
    // Every action in it must be refused.
    launcher->during_run = [&] {
        EXPECT_TRUE(w->busy());
        closed_while_busy = w->close();
        select_row(*w, 1);
        w->run_command(brisk::kCmdDelete);  // would ask first
        w->run_command(brisk::kCmdView);
        w->drop_files(platform::ui::FileDrop{{dir.file("x.txt")}, QPoint()});
    };
    select_row(*w, 0);
    w->run_command(brisk::kCmdView);
    EXPECT_FALSE(closed_while_busy);
    EXPECT_TRUE(w->isVisible());
    // The refused close and the refused drop beep. The refused Delete and View make no sound and
    // show no box.
    EXPECT_EQ(beeps, 2);  // the refused close and the refused drop
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(launcher->runs.size(), 1u);
    // Only the first List and the one Extract reach the module; nothing is sent while the window
    // is busy.
    EXPECT_EQ(module_calls().size(), 2u);  // list and the one extract
    EXPECT_FALSE(w->busy());
    // Once the View returns, the window is no longer busy, so closing it succeeds.
    EXPECT_TRUE(w->close());
}

TEST_F(ViewerTest, OpenNewOffersToCreateAMissingArchive) {
    const std::string existing = archive("e.lzh", {"A.TXT"});
    auto w = window_on(existing);
    const QString title = w->windowTitle();
    // chosen_name is the name that the fixture's file chooser returns for Open.
    chosen_name = dir.path() + "new.lzh";
    answers = {IDNO};
    w->run_command(brisk::kCmdOpen);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Archiv does not exist. Create it?");
    EXPECT_EQ(boxes[0].caption, "Warning");
    // A name that does not exist brings a Yes/No question, and No keeps the current archive.
    EXPECT_EQ(boxes[0].style, MB_YESNO);
    EXPECT_EQ(w->archive(), existing);
    EXPECT_EQ(row_count(*w), 1);
    answers = {IDYES};
    // Yes makes the missing name the current archive with no rows, and the title stays as it was.
    w->run_command(brisk::kCmdOpen);
    EXPECT_EQ(w->archive(), *chosen_name);
    EXPECT_EQ(row_count(*w), 0);
    EXPECT_EQ(w->windowTitle(), title);
    // An existing archive is opened.
    chosen_name = archive("other.lzh", {"X.TXT", "Y.TXT"});
    // An existing archive opens without a question, so the box count stays at 2.
    w->run_command(brisk::kCmdOpen);
    EXPECT_EQ(w->archive(), *chosen_name);
    EXPECT_EQ(row_count(*w), 2);
    EXPECT_EQ(boxes.size(), 2u);
    // A cancelled dialog changes nothing.
    chosen_name.reset();
    w->run_command(brisk::kCmdOpen);
    EXPECT_EQ(row_count(*w), 2);
}

TEST_F(ViewerTest, FileManagerStartsOnTheCurrentFolder) {
    auto w = window_on(archive("a.lzh", {"A.TXT"}));
    // With no program set for inode/directory, nothing starts and a box is shown.
    w->run_command(brisk::kCmdFileManager);
    EXPECT_TRUE(launcher->started.empty());
    ASSERT_EQ(boxes.size(), 1u);  // none installed
    EXPECT_EQ(boxes[0].text, "CreateProcess Failed");
    std::string files = xdg.program("files");
    xdg.application("share/applications", "files.desktop", "files %U");
    xdg.write("config/mimeapps.list", "[Default Applications]\ninode/directory=files.desktop\n");
    // The file manager is started without waiting (start, not run_and_wait), with the current
    // folder as its one argument.
    w->run_command(brisk::kCmdFileManager);
    EXPECT_EQ(launcher->started, (std::vector<Command>{{files, platform::current_directory()}}));
}

TEST_F(ViewerTest, MenuItemsKeysAndCommands) {
    auto w = window_on(archive("a.lzh", {"A.TXT"}));
    using K = QKeySequence;
    struct Case {
        int command;
        const char* text;
        QList<K> keys;
    };
    // Each case gives a command id, its menu text with the key name after a tab, and every
    // shortcut bound to it. Exit has no shortcut of its own.
    const Case cases[] = {
        {1002, "&Open/New\tCtrl-O", {K(Qt::CTRL | Qt::Key_O), K(Qt::Key_F3)}},
        {1003, "&Print\tCtrl-P", {K(Qt::CTRL | Qt::Key_P)}},
        {1006, "&Exit\tAlt-F4", {}},
        {1005, "&View File\tReturn", {K(Qt::Key_Return), K(Qt::Key_Enter), K(Qt::Key_Space)}},
        {1004, "&Delete File\tDel", {K(Qt::Key_Delete)}},
        {1007, "&Launch File-Manager\tF6", {K(Qt::Key_F6)}},
    };
    for (const Case& c : cases) {
        QAction* a = w->action(c.command);
        ASSERT_NE(a, nullptr) << c.command;
        EXPECT_EQ(a->text(), c.text);
        EXPECT_EQ(a->shortcuts(), c.keys) << c.command;
    }
    const QList<QAction*> menus = w->menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(menus[1]->text(), "&Edit");
    // Separators after Print and after Delete.
    const QList<QAction*> file = menus[0]->menu()->actions();
    // Each menu has four entries, with the separator at index 2.
    ASSERT_EQ(file.size(), 4);
    EXPECT_TRUE(file[2]->isSeparator());
    const QList<QAction*> edit = menus[1]->menu()->actions();
    ASSERT_EQ(edit.size(), 4);
    EXPECT_TRUE(edit[2]->isSeparator());
    // Exit closes the window once the menu's own work is done.
    w->action(1006)->trigger();
    EXPECT_TRUE(w->isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
}
