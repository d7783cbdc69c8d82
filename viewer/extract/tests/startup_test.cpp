// What the application uses at start-up: the removal of member folders
// left by runs that ended abnormally, and its eight wait cursors.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "extract_fixture.h"
#include "extraction_ui.h"
#include "member_folder.h"
#include "tolvane32_resources.h"

namespace {

// Returns the id of a child that has exited and been reaped, so no running process has that id
// unless the id is reused.
pid_t EndedProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// Three folders are made: one for an ended run, one named after this test's parent process (still
// running), and another program's folder for an ended process. Only the first must go.
TEST(MemberFolders, ThoseOfEndedRunsGoAtStartUp) {
    const std::string temp = platform::temp_directory();
    const std::string ended = temp + "tolvane32-" + std::to_string(EndedProcessId());
    const std::string running = temp + "tolvane32-" + std::to_string(getppid());
    const std::string other = temp + "otherprogram-" + std::to_string(EndedProcessId());
    for (const std::string& folder : {ended, running, other}) {
        std::filesystem::create_directories(folder + "/1");
        std::ofstream(folder + "/1/README.TXT") << "left";
    }
    // This process's own member folder, which must survive the removal.
    const std::string own = tolvane::NewMemberFolder();
    ASSERT_FALSE(own.empty());

    tolvane::RemoveAbandonedMemberFolders();
    EXPECT_FALSE(std::filesystem::exists(ended));
    EXPECT_TRUE(std::filesystem::exists(running + "/1/README.TXT"));
    EXPECT_TRUE(std::filesystem::exists(other + "/1/README.TXT"));
    EXPECT_TRUE(std::filesystem::exists(own));

    // Deleting a copy that does not exist still removes its member folder, which empties the
    // process's own folder.
    tolvane::DeleteMemberCopy(own + "/none");
    EXPECT_FALSE(std::filesystem::exists(own));
    // These two folders were made by the test itself and are not removed at start-up, so the test
    // removes them here.
    std::filesystem::remove_all(running);
    std::filesystem::remove_all(other);
}

TEST(WaitCursors, EightPicturesFromTheResources) {
    const platform::Resources resources(resources::tolvane32);
    const tolvane::WaitCursors cursors = tolvane::LoadWaitCursors(resources);
    for (int i = 0; i < tolvane::kWaitCursorCount; ++i) {
        EXPECT_EQ(cursors[i].shape(), Qt::BitmapCursor) << i;
        EXPECT_FALSE(cursors[i].pixmap().isNull()) << i;
        if (i > 0) {
            // Each picture differs from the one before it, so neighbouring frames of the animation
            // never repeat.
            EXPECT_NE(cursors[i].pixmap().toImage(), cursors[i - 1].pixmap().toImage()) << i;
        }
    }

    // Handed in as resources, they are loaded when an extraction asks.
    tolvane::ExtractionUi ui;
    // Only the resources are handed in, and the cursors read back must match the ones
    // LoadWaitCursors made.
    ui.cursor_resources = &resources;
    tolvane::SetExtractionUi(ui);
    const tolvane::WaitCursors used = tolvane::CurrentExtractionUi().wait_cursors;
    for (int i = 0; i < tolvane::kWaitCursorCount; ++i)
        EXPECT_EQ(used[i].pixmap().toImage(), cursors[i].pixmap().toImage()) << i;
    // Resets the extraction UI so that later tests do not see these resources.
    tolvane::SetExtractionUi({});
}

}  // namespace
