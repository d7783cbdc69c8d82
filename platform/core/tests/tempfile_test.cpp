/*
 * Tests the per-user temporary directory, exclusive temporary files and the per-process temporary
 * folder, each inside a fresh TestDir that TMPDIR points to through ScopedEnv. temp_directory must
 * build "tolvane-<uid>/" under TMPDIR with mode 0700, and it must refuse that name when it is a
 * symlink, as create_temp_file and ProcessTempFolder then must too. ProcessTempFolder is checked
 * for lazy creation, numbered subfolders, recursive removal when it ends, and clean-up of folders
 * left by ended processes.
 */
#include "platform/tempfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/process_temp.h"
#include "test_dir.h"

using namespace platform;

TEST(TempDir, PrivateToTheUser) {
    TestDir base;
    ScopedEnv tmp("TMPDIR", base.path());
    std::string dir = temp_directory();
    // The expected value keeps the trailing slash: with uid 1000 it is base.path() followed by
    // "tolvane-1000/".
    ASSERT_EQ(dir, base.path() + "tolvane-" + std::to_string(getuid()) + "/");
    struct stat st;
    ASSERT_EQ(lstat(dir.c_str(), &st), 0);
    // Only the permission bits are compared, because st_mode also holds the file type bits.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A directory left open to others is closed up again.
    chmod(dir.c_str(), 0777);
    // The second call must return the same path and, as the lstat below checks, has set the mode
    // back to 0700.
    EXPECT_EQ(temp_directory(), dir);
    ASSERT_EQ(lstat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(TempDir, RefusesASymlinkPlantedInItsPlace) {
    TestDir base;
    ScopedEnv tmp("TMPDIR", base.path());
    std::string target = base.path() + "elsewhere";
    mkdir(target.c_str(), 0700);
    // The link has exactly the name temp_directory would use, so following it would put private
    // files in "elsewhere".
    std::string link = base.path() + "tolvane-" + std::to_string(getuid());
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // An empty string is the refusal; create_temp_file with no directory argument must then give
    // nullopt too.
    EXPECT_EQ(temp_directory(), "");
    EXPECT_EQ(create_temp_file("LZH"), std::nullopt);
}

TEST(TempFile, UniqueAndExclusive) {
    TestDir base;
    std::set<std::string> names;
    for (int i = 0; i < 50; ++i) {
        auto f = create_temp_file("LZH", base.path());
        ASSERT_TRUE(f);
        // rfind with position 0 matches only at the start, so this checks that the path begins
        // with the directory plus the prefix.
        EXPECT_EQ(f->path.rfind(base.path() + "LZH", 0), 0u);
        // insert returns false in .second for a name already seen, so a repeated name among the 50
        // fails here.
        EXPECT_TRUE(names.insert(f->path).second);
        // The result holds an open descriptor, which the test must close itself.
        close(f->fd);
    }
}

namespace {

// The id of a process that has ended (and was waited for).
pid_t ended_process() {
    // The child exits at once and waitpid reaps it, so the returned id names no running process.
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

bool is_directory(const std::string& path) { return std::filesystem::is_directory(path); }

}  // namespace

TEST(ProcessTempFolder, OneFreshSubfolderPerPieceOfWorkAllRemovedAtTheEnd) {
    TestDir base;
    ScopedEnv tmp("TMPDIR", base.path());
    std::string own, first, second;
    {
        ProcessTempFolder folder("viewer");
        EXPECT_EQ(folder.path(), "");  // nothing is made before it is needed
        first = folder.new_subfolder();
        second = folder.new_subfolder();
        own = folder.path();
        // The folder is "<name>-<pid>" in the temp directory, with no trailing slash, and
        // subfolders are numbered from 1.
        EXPECT_EQ(own, temp_directory() + "viewer-" + std::to_string(getpid()));
        EXPECT_EQ(first, own + "/1");
        EXPECT_EQ(second, own + "/2");
        std::ofstream(first + "/member.txt") << "x";
        EXPECT_TRUE(is_directory(second));
        {
            // A second object of the process removes the folder when it ends...
            ProcessTempFolder other("viewer");
            // The second object continues the numbering at 3 instead of starting again at 1.
            EXPECT_EQ(other.new_subfolder(), own + "/3");
        }
        // ...and the first one makes it again.
        EXPECT_EQ(folder.new_subfolder(), own + "/4");
    }
    // After the first object ends, the folder is gone together with member.txt and every
    // subfolder.
    EXPECT_FALSE(is_directory(own));
}

TEST(ProcessTempFolder, FoldersOfEndedProcessesGoOthersStay) {
    TestDir base;
    ScopedEnv tmp("TMPDIR", base.path());
    const std::string temp = temp_directory();
    const std::string dead = temp + "viewer-" + std::to_string(ended_process());
    // The parent process is still running, so its folder must survive.
    const std::string living = temp + "viewer-" + std::to_string(getppid());
    // A different prefix, a suffix that is no number and an empty suffix must all be kept.
    const std::string others[] = {temp + "other-" + std::to_string(ended_process()),
                                  temp + "viewer-x1", temp + "viewer-"};
    for (const std::string& d : {dead, living, others[0], others[1], others[2]})
        std::filesystem::create_directories(d + "/1");
    // The dead folder has content, so its removal must be recursive.
    std::ofstream(dead + "/1/left.txt") << "x";
    // A file named like a folder is no folder of ours.
    const std::string file = temp + "viewer-" + std::to_string(ended_process());
    std::ofstream(file) << "x";

    // Constructing the object is enough to start the clean-up; no subfolder is asked for.
    ProcessTempFolder folder("viewer");
    EXPECT_FALSE(is_directory(dead));
    EXPECT_TRUE(is_directory(living));
    for (const std::string& d : others) EXPECT_TRUE(is_directory(d)) << d;
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(ProcessTempFolder, NoFolderWithoutAPrivateTemporaryDirectory) {
    TestDir base;
    ScopedEnv tmp("TMPDIR", base.path());
    std::filesystem::create_directories(base.path() + "elsewhere");
    ASSERT_EQ(symlink((base.path() + "elsewhere").c_str(),
                      (base.path() + "tolvane-" + std::to_string(getuid())).c_str()),
              0);
    ProcessTempFolder folder("viewer");
    // With the symlink in place, new_subfolder gives "" and path() stays empty.
    EXPECT_EQ(folder.new_subfolder(), "");
    EXPECT_EQ(folder.path(), "");
}
