// Two corax commands adding to one archive at the same time: the second
// waits for the first, so the archive ends with the files of both. A request
// started from a writer's callback gets the busy result at once.
#include <filesystem>
#include <set>

#include "background_program.h"
#include "module_fixture.h"

namespace arcsup::test {
namespace {

using arc::test::bytes_of;
using arc::test::read_archive;
using arc::test::text_data;

class ConcurrentWriters : public ModuleTest {
protected:
    ScopedEnv modules_{"CORAX_MODULE_PATH", ARCSUP_MODULE_DIR};

    // Files "<prefix>1.TXT" ... in the folder `prefix`; their names.
    std::vector<std::string> source_files(const std::string& prefix, int count) {
        std::filesystem::create_directories(path(prefix));
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) {
            names.push_back(prefix + std::to_string(i) + ".TXT");
            write_bytes(path(prefix + "/" + names.back()), text_data(300 + 100 * i));
        }
        return names;
    }
    std::set<std::string> member_names(const std::string& archive_path) {
        std::set<std::string> names;
        auto members = read_archive(read_bytes(archive_path));
        EXPECT_TRUE(members.has_value()) << archive_path;
        for (const auto& m : members.value_or(std::vector<ArchiveMember>{})) names.insert(m.name);
        return names;
    }
};

std::vector<std::string> add_command(const std::string& archive, const std::string& folder,
                                     const std::vector<std::string>& names) {
    std::vector<std::string> argv = {CORAX_PROGRAM, "add", archive};
    argv.insert(argv.end(), names.begin(), names.end());
    argv.insert(argv.end(), {"-C", folder});
    return argv;
}

TEST_F(ConcurrentWriters, TwoAddsEndWithTheFilesOfBoth) {
    const auto first = source_files("A", 6);
    const auto second = source_files("B", 6);
    const std::string a = path("shared.arc");
    for (int round = 0; round < 20; ++round) {
        // Even rounds race to create the archive, odd ones change an old one.
        std::filesystem::remove(a);
        std::set<std::string> expected;
        if (round % 2 == 1) {
            archive("shared.arc", {member_of(2, "OLD.TXT", bytes_of("old"))});
            expected.insert("OLD.TXT");
        }
        expected.insert(first.begin(), first.end());
        expected.insert(second.begin(), second.end());

        BackgroundProgram one(add_command(a, path("A"), first), path(""));
        BackgroundProgram two(add_command(a, path("B"), second), path(""));
        EXPECT_EQ(one.wait(), 0) << round;
        EXPECT_EQ(two.wait(), 0) << round;
        EXPECT_EQ(member_names(a), expected) << round;
        EXPECT_EQ(files_in(""), (std::vector<std::string>{"A", "B", "shared.arc"})) << round;
    }
}

// A callback of a running append that starts another append.
std::string* nested_archive = nullptr;
std::vector<int> nested_results;

int start_nested_append(int code, ArchiveRequest*) {
    if (code == CXCB_POLL && nested_archive && nested_results.empty())
        nested_results.push_back(
            CxAppendDirect(nullptr, nested_archive->c_str(), nullptr, "*.TXT", 0, nullptr));
    return 0;
}

TEST_F(ConcurrentWriters, ARequestFromAWritersCallbackIsBusy) {
    const auto names = source_files("A", 1);
    std::string other = path("other.arc");
    nested_archive = &other;
    nested_results.clear();
    auto r = request(path("x.arc"), names[0].c_str(), path("A").c_str());
    r.lpfnCallback = start_nested_append;
    const int result = CxAppend(&r);
    nested_archive = nullptr;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(nested_results, std::vector<int>{CX_BUSY});
    EXPECT_EQ(member_names(path("x.arc")), std::set<std::string>{names[0]});
    EXPECT_FALSE(std::filesystem::exists(other));
}

}  // namespace
}  // namespace arcsup::test
