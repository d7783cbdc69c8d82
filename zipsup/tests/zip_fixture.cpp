/*
 * Supplies the fixture's helpers: plain file reads and writes, archives built with libzip, a PATH
 * search and a silent posix_spawn runner for the zip and unzip peers, libzip's view of member
 * names, and a callback recorder. The recorder is reached through the static CallbackLog::active,
 * which SetUp points at the fixture's log and TearDown clears, so any request made by
 * logged_request must run between them. SetUp also swaps in a message box backend that records
 * each box, and TearDown puts the previous backend back.
 */
#include "zip_fixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

// Passed to posix_spawnp so the child inherits the test's environment, PATH included.
extern char** environ;

namespace zipsup::test {

// callback dereferences this without a check, so it is only usable while a ZipTest is running.
CallbackLog* CallbackLog::active = nullptr;

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const std::string& path, const std::string& data) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

bool write_zip(const std::string& path, const std::vector<Member>& members) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    for (const Member& m : members) {
        // With freeflag 0 libzip does not own the buffer and reads it at zip_close, so each m.data
        // must outlive that call, which the const reference guarantees.
        zip_source_t* source = zip_source_buffer(archive, m.data.data(), m.data.size(), 0);
        // For example "docs/" with empty data is a folder and goes to zip_dir_add as "docs";
        // "docs/" with content is added as a file.
        const bool folder = !m.name.empty() && m.name.back() == '/' && m.data.empty();
        const zip_int64_t index =
            folder ? zip_dir_add(archive, m.name.substr(0, m.name.size() - 1).c_str(),
                                 ZIP_FL_ENC_GUESS)
                   : zip_file_add(archive, m.name.c_str(), source, ZIP_FL_ENC_GUESS);
        // zip_dir_add never takes the source, and a failed zip_file_add does not either, so each
        // path frees it exactly once.
        if (folder) zip_source_free(source);
        if (index < 0) {
            if (!folder) zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (!folder) zip_set_file_compression(archive, at, m.method, 0);
        std::tm date{};
        // tm_year counts from 1900 and tm_mon from 0, so 121 and 2 mean 2021 and March; tm_isdst
        // -1 lets mktime decide daylight saving for local time.
        date.tm_year = 121, date.tm_mon = 2, date.tm_mday = 1;
        date.tm_hour = 14, date.tm_min = 5, date.tm_sec = 6, date.tm_isdst = -1;
        zip_file_set_mtime(archive, at, m.mtime ? m.mtime : std::mktime(&date), 0);
    }
    // The members are only written here, so a libzip write failure shows up as false at this
    // point.
    return zip_close(archive) == 0;
}

bool have_program(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // Using <= also tests the empty segment after a trailing ':', which becomes "/" + name.
    for (std::size_t at = 0; at <= dirs.size();) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        if (access((dirs.substr(at, end - at) + "/" + name).c_str(), X_OK) == 0) return true;
        // After the last segment end equals the size, so at passes it and the loop ends.
        at = end + 1;
    }
    return false;
}

int run_program(const std::vector<std::string>& argv, const std::string& folder) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // All three standard streams go to /dev/null so the peer's output never mixes into the test
    // log.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The child changes to folder before exec, so relative arguments such as "../z64.zip" resolve
    // from there.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    // A child stopped by a signal reports -1, the same as one that could not be started.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::vector<std::string> member_names(const std::string& archive) {
    std::vector<std::string> names;
    int error = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (!za) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names.emplace_back(zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW));
    zip_discard(za);
    return names;
}

int CallbackLog::callback(int code, ArchiveRequest* request) {
    CallbackLog& log = *active;
    // A percent of -1 marks a call that carried no percentage.
    Call call{code, request != nullptr, "", -1};
    if (code == CXCB_FILE && request && request->lpstrCurrentFile)
        call.current_file = request->lpstrCurrentFile;
    if (code == CXCB_PERCENT && request) call.percent = request->nPercent;
    log.calls.push_back(call);
    if (code != CXCB_POLL) return 0;
    ++log.polls;
    if (log.inner) log.inner(code, request);
    // With stop_at_poll 3 the first two polls answer 0 and the third answers CXCB_STOP; 0 never
    // matches because polls is at least 1 here.
    return log.polls == log.stop_at_poll ? CXCB_STOP : 0;
}

void ZipTest::SetUp() {
    CallbackLog::active = &log;
    // Answering IDOK at once keeps message boxes from blocking the test.
    old_backend_ = platform::set_message_box_backend([this](const platform::MessageBoxCall& call) {
        boxes.push_back(call);
        return IDOK;
    });
}

void ZipTest::TearDown() {
    platform::set_message_box_backend(old_backend_);
    CallbackLog::active = nullptr;
}

std::string ZipTest::archive(const std::string& name, const std::vector<Member>& members) {
    const std::string p = path(name);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    // EXPECT rather than ASSERT, so the path is returned even when writing fails.
    EXPECT_TRUE(write_zip(p, members)) << p;
    return p;
}

ArchiveRequest ZipTest::request(const std::string& archive, const char* files,
                                const char* directory, DWORD flags) {
    // The block points at copies that live as long as the test.
    auto keep = [this](const char* text) -> const char* {
        if (!text) return nullptr;
        // A deque keeps earlier strings in place when appending, so pointers handed out before
        // stay valid.
        kept_strings_.emplace_back(text);
        return kept_strings_.back().c_str();
    };
    ArchiveRequest r{};
    r.dwSize = sizeof r;
    r.lpstrArchive = keep(archive.c_str());
    r.lpstrFiles = keep(files);
    r.lpstrDirectory = keep(directory);
    r.dwFlags = flags;
    r.lpstrListing = listing.data();
    return r;
}

ArchiveRequest ZipTest::logged_request(const std::string& archive, const char* files,
                                       const char* directory, DWORD flags) {
    ArchiveRequest r = request(archive, files, directory, flags);
    r.lpfnCallback = CallbackLog::callback;
    return r;
}

std::vector<std::string> ZipTest::tree(const std::string& folder) const {
    std::vector<std::string> names;
    const std::filesystem::path top = dir.path() + folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
        std::string name = std::filesystem::relative(entry.path(), top).string();
        // Folders get a trailing '/', but a symlink to a folder does not.
        if (entry.is_directory() && !entry.is_symlink()) name += '/';
        names.push_back(name);
    }
    // Directory iteration order is unspecified, so sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zipsup::test
