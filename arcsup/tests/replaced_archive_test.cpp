// The archive that append and delete put in place of the old one keeps the
// old one's permissions, owner and group, and an archive reached through a
// symbolic link is replaced where it lies, the link staying as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "arcsup32.h"
#include "module_fixture.h"

namespace arcsup::test {
namespace {

using arc::test::bytes_of;
using arc::test::read_archive;

// Each test builds a fresh two-member archive, changes it through ARCAppend or ARCDelete, and then
// compares the file's names, mode, owner and folder contents with what they were before.
class ReplacedArchive : public ModuleTest {
protected:
    // Appends NEW.TXT from "src" (append) or deletes ONE.TXT (delete).
    int change(const std::string& operation, const std::string& archive_path) {
        // Append takes NEW.TXT from the "src" folder, and each call writes it again with the same
        // bytes. Any other operation string falls through to the delete branch.
        if (operation == "append") {
            std::filesystem::create_directories(path("src"));
            write_bytes(path("src/NEW.TXT"), bytes_of("new member"));
            auto r = request(archive_path, "NEW.TXT", path("src").c_str());
            return ARCAppend(&r);
        }
        auto r = request(archive_path, "ONE.TXT");
        return ARCDelete(&r);
    }
    std::vector<std::string> names_of(const std::string& archive_path) {
        std::vector<std::string> names;
        // An archive that does not read as a whole gives an empty list rather than throwing, so
        // the name comparisons fail with a readable difference.
        for (const auto& m :
             read_archive(read_bytes(archive_path)).value_or(std::vector<ArchiveMember>{}))
            names.push_back(m.name);
        return names;
    }
    // Every call writes the archive again with ONE.TXT and TWO.TXT, so each loop pass starts from
    // the same two stored members (method 2).
    std::string two_members(const std::string& name) {
        return archive(
            name, {member_of(2, "ONE.TXT", bytes_of("1")), member_of(2, "TWO.TXT", bytes_of("2"))});
    }
    static std::vector<std::string> changed_names(const std::string& operation) {
        // These are the expected names in archive order. After an append, NEW.TXT comes ahead of
        // ONE.TXT and TWO.TXT. After a delete, only TWO.TXT is left.
        if (operation == "append") return {"NEW.TXT", "ONE.TXT", "TWO.TXT"};
        return {"TWO.TXT"};
    }
};

struct stat status_of(const std::string& path) {
    struct stat st {};
    // lstat does not follow symbolic links, so callers pass the target's own path when they want
    // the archive's mode.
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

TEST_F(ReplacedArchive, KeepsTheOldPermissions) {
    for (const char* operation : {"append", "delete"}) {
        // The modes differ in group and other bits, and 0604 gives others more than the group. A
        // replacement that took only some of the bits, or a fixed default, fails at least one of
        // them.
        for (mode_t mode : {0600, 0640, 0604, 0755}) {
            const std::string a = two_members("x.arc");
            ASSERT_EQ(chmod(a.c_str(), mode), 0);
            ASSERT_EQ(change(operation, a), 0) << operation;
            EXPECT_EQ(names_of(a), changed_names(operation)) << operation;
            // Masking with 07777 drops the file-type bits and keeps the permission, set-id and
            // sticky bits.
            EXPECT_EQ(status_of(a).st_mode & 07777, mode) << operation << " " << std::oct << mode;
        }
    }
}

TEST_F(ReplacedArchive, KeepsTheOldOwnerAndGroup) {
    // Giving a file to another uid and gid with chown needs privilege, so the test only runs as
    // root.
    if (geteuid() != 0) GTEST_SKIP() << "giving files away needs root";
    const uid_t owner = 4321;
    const gid_t group = 8765;
    for (const char* operation : {"append", "delete"}) {
        const std::string a = two_members("x.arc");
        ASSERT_EQ(chown(a.c_str(), owner, group), 0);
        // The mode is set after the chown so the expected 0600 is known no matter what the
        // ownership change did to the bits.
        ASSERT_EQ(chmod(a.c_str(), 0600), 0);
        ASSERT_EQ(change(operation, a), 0) << operation;
        EXPECT_EQ(names_of(a), changed_names(operation)) << operation;
        const struct stat st = status_of(a);
        EXPECT_EQ(st.st_uid, owner) << operation;
        EXPECT_EQ(st.st_gid, group) << operation;
        EXPECT_EQ(st.st_mode & 07777, 0600u) << operation;
    }
}

TEST_F(ReplacedArchive, ANewArchiveGetsTheUsualPermissions) {
    // With umask 027 a new file created as 0666 gets 0666 & ~027 = 0640, which is the mode checked
    // below.
    const mode_t mask = umask(027);
    std::filesystem::create_directories(path("src"));
    write_bytes(path("src/NEW.TXT"), bytes_of("new"));
    auto r = request(path("made.arc"), "NEW.TXT", path("src").c_str());
    const int result = ARCAppend(&r);
    // The mask is restored before the ASSERT, because a failing ASSERT returns at once and would
    // leave the process umask changed for later tests.
    umask(mask);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(status_of(path("made.arc")).st_mode & 07777, 0640u);
}

TEST_F(ReplacedArchive, ALinkedArchiveIsUpdatedInItsTarget) {
    struct Case {
        const char* link;    // the link's path in the scratch folder
        const char* target;  // what it holds
    } cases[] = {
        {"link.arc", "real/x.arc"},
        {"links/x.arc", "../real/x.arc"},
        {"chain.arc", "link.arc"},  // a link to the first link
    };
    std::filesystem::create_directories(path("links"));
    for (const char* operation : {"append", "delete"}) {
        for (const Case& c : cases) {
            std::filesystem::create_directories(path("real"));
            const std::string target = two_members("real/x.arc");
            ASSERT_EQ(chmod(target.c_str(), 0640), 0);
            // create_symlink fails if the path already exists. Both link.arc and the case's own
            // link are therefore removed before being made again. link.arc is always made because
            // the chain case points at it.
            std::filesystem::remove(path("link.arc"));
            std::filesystem::create_symlink("real/x.arc", path("link.arc"));
            std::filesystem::remove(path(c.link));
            std::filesystem::create_symlink(c.target, path(c.link));

            ASSERT_EQ(change(operation, path(c.link)), 0) << operation << " " << c.link;
            EXPECT_TRUE(boxes.empty()) << boxes.front().text;
            EXPECT_EQ(std::filesystem::read_symlink(path(c.link)), c.target) << c.link;
            EXPECT_EQ(names_of(target), changed_names(operation)) << operation << " " << c.link;
            EXPECT_EQ(status_of(target).st_mode & 07777, 0640u) << c.link;
            // Only x.arc may remain in "real". This shows the replacement was written beside the
            // target and that nothing else was left there.
            EXPECT_EQ(files_in("real"), std::vector<std::string>{"x.arc"}) << c.link;
            // "links" holds a file only in the case whose link lives there. The link itself must
            // be the only entry.
            EXPECT_EQ(files_in("links").size(), std::string(c.link) == "links/x.arc" ? 1u : 0u);
            // The link in "links" is removed so the next case starts with that folder empty.
            std::filesystem::remove(path("links/x.arc"));
        }
    }
}

TEST_F(ReplacedArchive, ALinkThatLeadsNowhereIsNotReplaced) {
    std::filesystem::create_symlink("missing/x.arc", path("dangling.arc"));
    for (const char* operation : {"append", "delete"}) {
        // The recorded message boxes are reset so each operation starts from none.
        boxes.clear();
        const int result = change(operation, path("dangling.arc"));
        EXPECT_NE(result, 0) << operation;
        EXPECT_EQ(std::filesystem::read_symlink(path("dangling.arc")), "missing/x.arc");
        // The operation must neither succeed through the dangling link nor create the folder the
        // link points into.
        EXPECT_FALSE(std::filesystem::exists(path("missing")));
    }
}

}  // namespace
}  // namespace arcsup::test
