// Delete and Add Files on real ARC archives, the confirmations, and the
// commands the list answers.
#include <QFileDialog>
#include <QListView>

#include "app/resource_ids.h"
#include "list_fixture.h"
#include "platform/framework/framework_ids.h"
#include "platform/ui/window_handle.h"

namespace {

// Reads the fake module's log one line per entry; if the file was never written, the stream fails
// and the result is empty.
std::vector<std::string> log_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Asks the view to set the enabler's state for `id`. The expectation fails, naming the id, if the
// view does not answer that command at all. A command the view answers but disables returns false.
bool enabled(tolvaneListView& view, unsigned id) {
    TCommandEnabler ce(id);
    EXPECT_TRUE(view.EvCommandEnable(ce)) << id;
    return ce.IsEnabled();
}

// ---- Delete

struct DeleteCase {
    const char* what;
    const char* member;
    std::vector<std::string> left;
    int selected_after;  // -1: none
};

class DeleteMember : public ListTest, public ::testing::WithParamInterface<DeleteCase> {};

// The archive holds A to D at indexes 0 to 3. After the row goes, the selection keeps its old
// index: deleting B (index 1) leaves C at index 1. Deleting D (index 3) leaves three rows, so
// index 3 no longer exists and the selection is -1.
TEST_P(DeleteMember, RemovesItsRowAndKeepsTheSelectionIndex) {
    const DeleteCase& c = GetParam();
    const std::string path =
        arc("DEL.ARC", {{"A.TXT", "a"}, {"B.TXT", "bb"}, {"C.TXT", "ccc"}, {"D.TXT", "dddd"}});
    tolvaneListView* view = view_of(open_list(path));
    ASSERT_NE(view, nullptr);
    const int index = index_of(*view, c.member);
    view->SetSelIndex(index);
    // Scripted answer for the confirmation box; the fixture's recorder pops it, and any later box
    // gets its style's default answer.
    answers = {IDYES};
    EXPECT_TRUE(view->EvCommand(CM_EDITDELETE));

    EXPECT_EQ(names(*view), c.left);
    // Read back through the archive library, apart from the view, so a list that only dropped its
    // row without changing the file would fail here.
    EXPECT_EQ(members(path), c.left);  // the archive changed
    EXPECT_EQ(view->GetSelIndex(), c.selected_after);
    // Exactly one box: a successful delete adds no message after the question.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, platform::ui::to_hwnd(view->GetWindow()));
    EXPECT_EQ(boxes[0].text, "Please confirm your Archiv-File delete request");
    EXPECT_EQ(boxes[0].caption, "TOLVANE : Confirm Action");
    EXPECT_EQ(boxes[0].style, MB_YESNO | MB_ICONQUESTION);
}

// Test names come from the parameter index, giving 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteMember,
    ::testing::Values(
        DeleteCase{
            "middle row: the next row takes its index", "B.TXT", {"A.TXT", "C.TXT", "D.TXT"}, 1},
        DeleteCase{"last row: no selection is left", "D.TXT", {"A.TXT", "B.TXT", "C.TXT"}, -1},
        DeleteCase{"first row", "A.TXT", {"B.TXT", "C.TXT", "D.TXT"}, 0}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::to_string(info.index); });

TEST_F(ListTest, DeleteAnsweredNoChangesNothing) {
    const std::string path = arc("NO.ARC", {{"A.TXT", "a"}, {"B.TXT", "b"}});
    // A byte comparison, so any rewrite of the file fails the test, even one that keeps the same
    // members.
    const std::string before = bytes_of(path);
    tolvaneListView* view = view_of(open_list(path));
    ASSERT_NE(view, nullptr);
    view->SetSelIndex(1);
    answers = {IDNO};
    view->EvCommand(CM_EDITDELETE);
    EXPECT_EQ(names(*view), (std::vector<std::string>{"A.TXT", "B.TXT"}));
    EXPECT_EQ(view->GetSelIndex(), 1);
    EXPECT_EQ(bytes_of(path), before);
    EXPECT_EQ(boxes.size(), 1u);
}

// With no row selected, Delete neither asks nor removes anything.
TEST_F(ListTest, DeleteWithoutSelectionAsksNothing) {
    tolvaneListView* view = view_of(open_list(arc("SEL.ARC", {{"A.TXT", "a"}})));
    ASSERT_NE(view, nullptr);
    view->SetSelIndex(-1);
    view->EvCommand(CM_EDITDELETE);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(view->GetCount(), 1);
}

// With LIST_FAKE_RESULT set to a nonzero value, the fake's Delete logs its call and returns that
// value without touching the file. The list then keeps the row and the selection and shows no
// error box.
TEST_F(ListTest, AFailedDeleteKeepsTheRowAndSaysNothing) {
    const std::string path = fake("FAIL.LZH", "A.TXT\t1\t\nB.TXT\t2\t\n");
    tolvaneListView* view = view_of(open_list(path));
    ASSERT_NE(view, nullptr);
    ScopedEnv failing("LIST_FAKE_RESULT", "2021");
    view->SetSelIndex(0);
    answers = {IDYES};
    view->EvCommand(CM_EDITDELETE);
    // The member name reaches the module alone and unquoted.
    EXPECT_EQ(log_lines(dir.path() + "module.log"), (std::vector<std::string>{"Delete|A.TXT"}));
    EXPECT_EQ(names(*view), (std::vector<std::string>{"A.TXT", "B.TXT"}));
    EXPECT_EQ(view->GetSelIndex(), 0);
    EXPECT_EQ(boxes.size(), 1u);  // the question only
}

// "a" and "b.txt" sit beside "a b.txt": if the name were split at its blank, those two would be
// the ones deleted, so keeping both shows the name went through whole.
TEST_F(ListTest, AMemberNameWithABlankIsDeletedWhole) {
    const std::string path = arc("SP.ARC", {{"a b.txt", "ab"}, {"a", "x"}, {"b.txt", "y"}});
    tolvaneListView* view = view_of(open_list(path));
    ASSERT_NE(view, nullptr);
    view->SetSelIndex(index_of(*view, "a b.txt"));
    answers = {IDYES};
    view->EvCommand(CM_EDITDELETE);
    EXPECT_EQ(members(path), (std::vector<std::string>{"a", "b.txt"}));
    EXPECT_EQ(names(*view), (std::vector<std::string>{"a", "b.txt"}));
}

// ---- Add Files

TEST_F(ListTest, AddFilesAppendsInOrderAndStopsAtTheFirstFailure) {
    // The ARC library refuses the second name, so the add stops there: THIRD.TXT never reaches the
    // archive, and FIRST.TXT sorts before OLD.TXT.
    const std::string path = arc("ADD.ARC", {{"OLD.TXT", "old"}});
    tolvaneListView* view = view_of(open_list(path));
    ASSERT_NE(view, nullptr);
    // The second name is longer than an ARC member name may be.
    const std::vector<std::string> chosen = {
        source("FIRST.TXT", "1"), source("SECOND_IS_TOO_LONG.TXT", "2"), source("THIRD.TXT", "3")};
    QString title;
    QStringList filters;
    QFileDialog::FileMode mode{};
    // The runner stands in for the dialog's modal run. It records how the list set the dialog up
    // and returns the chosen paths as the user's pick.
    view->SetFileDialogRunner([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        filters = dialog.nameFilters();
        mode = dialog.fileMode();
        return std::optional(chosen);
    });
    answers = {IDYES};
    EXPECT_TRUE(view->EvCommand(tolvane::kCmAddFiles));

    EXPECT_EQ(title, "Add File(s) to an Archiv");
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[0].startsWith("All Files (*.*)"));
    EXPECT_TRUE(filters[1].startsWith("Bitmaps (*.BMP;*.WMF;*.TIF;*.GIF;*.PCX)"));

    EXPECT_EQ(members(path), (std::vector<std::string>{"FIRST.TXT", "OLD.TXT"}));
    EXPECT_EQ(names(*view), (std::vector<std::string>{"FIRST.TXT", "OLD.TXT"}));
    const TTolvaneLine& added = *view->GetLine(0);
    // The new row is built from the name alone: the name followed by eight tabs, with every other
    // column empty, not read back from the archive.
    EXPECT_EQ(added.RowText(), "FIRST.TXT" + std::string(8, '\t'));
    for (std::size_t i = 1; i < TTolvaneLine::kColumns; ++i) EXPECT_EQ(added.Column(i), "");

    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, platform::ui::to_hwnd(view->GetWindow()));
    EXPECT_EQ(boxes[0].text, "Please confirm your Archiv add request");
    EXPECT_EQ(boxes[0].caption, "TOLVANE : Confirm Action");
    EXPECT_EQ(boxes[0].style, MB_YESNO | MB_ICONQUESTION);
    // What follows are the archive library's own messages about the refused
    // name; the list adds none of its own.
    for (std::size_t i = 1; i < boxes.size(); ++i)
        EXPECT_NE(boxes[i].caption, "TOLVANE : Confirm Action");
}

// Names holding one or two blanks arrive in the archive and the list whole, each sorted after
// OLD.TXT.
TEST_F(ListTest, AddFilesTakesNamesWithBlanksWhole) {
    const std::string path = arc("BL.ARC", {{"OLD.TXT", "old"}});
    tolvaneListView* view = view_of(open_list(path));
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> chosen = {source("a b.txt", "1"), source("c d e.txt", "2")};
    view->SetFileDialogRunner([&](QFileDialog&) { return std::optional(chosen); });
    answers = {IDYES};
    view->EvCommand(tolvane::kCmAddFiles);
    EXPECT_EQ(members(path), (std::vector<std::string>{"OLD.TXT", "a b.txt", "c d e.txt"}));
    EXPECT_EQ(names(*view), (std::vector<std::string>{"OLD.TXT", "a b.txt", "c d e.txt"}));
}

// The fake logs one line per Append call, so each path arrives in its own call. A path with a
// blank is wrapped in double quotes and a plain one is not. The fake adds nothing to its file, yet
// the list shows both names: its rows come from the chosen names, not from listing the archive
// again.
TEST_F(ListTest, AddFilesPassesEachFullPathToTheLibraryAlone) {
    const std::string path = fake("LOG.LZH", "OLD.TXT\t1\t\n");
    tolvaneListView* view = view_of(open_list(path));
    ASSERT_NE(view, nullptr);
    const std::string one = source("one.txt", "1");
    const std::string two = source("tw o.txt", "2");
    view->SetFileDialogRunner([&](QFileDialog&) {
        // The middle path is never created under src/.
        return std::optional(std::vector<std::string>{one, dir.path() + "src/missing.txt", two});
    });
    answers = {IDYES};
    view->EvCommand(tolvane::kCmAddFiles);
    // A name that no longer exists is left out.
    EXPECT_EQ(log_lines(dir.path() + "module.log"),
              (std::vector<std::string>{"Append|" + one, "Append|\"" + two + "\""}));
    EXPECT_EQ(names(*view), (std::vector<std::string>{"OLD.TXT", "one.txt", "tw o.txt"}));
}

// Two ways to back out. Answering No after the dialog, and a cancelled dialog, which asks nothing
// at all; the box count stays at the one question across both.
TEST_F(ListTest, AddFilesAnsweredNoOrCancelledChangesNothing) {
    const std::string path = arc("KEEP.ARC", {{"OLD.TXT", "old"}});
    const std::string before = bytes_of(path);
    tolvaneListView* view = view_of(open_list(path));
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> chosen = {source("NEW.TXT", "new")};

    view->SetFileDialogRunner([&](QFileDialog&) { return std::optional(chosen); });
    answers = {IDNO};
    view->EvCommand(tolvane::kCmAddFiles);
    EXPECT_EQ(boxes.size(), 1u);

    view->SetFileDialogRunner([](QFileDialog&) { return std::nullopt; });
    view->EvCommand(tolvane::kCmAddFiles);
    EXPECT_EQ(boxes.size(), 1u);  // a cancelled dialog asks nothing

    EXPECT_EQ(bytes_of(path), before);
    EXPECT_EQ(names(*view), (std::vector<std::string>{"OLD.TXT"}));
}

// ---- Command states

TEST_F(ListTest, CommandsTheListAnswers) {
    tolvaneListView* view = view_of(open_list(arc("CMD.ARC", {{"A.TXT", "a"}})));
    ASSERT_NE(view, nullptr);
    // With a row selected, Paste is off while Add Files, Delete and Copy are on.
    EXPECT_FALSE(enabled(*view, CM_EDITPASTE));
    EXPECT_TRUE(enabled(*view, tolvane::kCmAddFiles));
    EXPECT_TRUE(enabled(*view, CM_EDITDELETE));
    EXPECT_TRUE(enabled(*view, CM_EDITCOPY));  // the framework's Copy
    // With no row selected, Delete is off; Cut is off as well.
    view->SetSelIndex(-1);
    EXPECT_FALSE(enabled(*view, CM_EDITDELETE));
    EXPECT_FALSE(enabled(*view, CM_EDITCUT));  // the framework refuses list edits
    EXPECT_EQ(view->GetMenuId(), 32582u);
    EXPECT_STREQ(view->GetViewName(), "List View");
}

}  // namespace
