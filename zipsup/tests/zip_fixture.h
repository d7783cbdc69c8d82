#pragma once
// Test surroundings for the ZIP modules: a scratch folder, a recorder for
// message boxes, request blocks, archives made with libzip or with the zip
// program, and the peer programs zip and unzip.
#include <gtest/gtest.h>
#include <zip.h>

#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "corax32.h"
#include "listing_rows.h"
#include "platform/msgbox.h"
#include "test_dir.h"

namespace zipsup::test {

std::string read_text(const std::string& path);
void write_text(const std::string& path, const std::string& data);

// A member written with libzip: its name is stored byte for byte.
struct Member {
    std::string name;
    std::string data;
    zip_int32_t method = ZIP_CM_DEFLATE;
    std::time_t mtime = 0;  // 0: a fixed date (1 March 2021, 14:05:06)
};

// Writes an archive of `members` in their order; false when libzip fails.
bool write_zip(const std::string& path, const std::vector<Member>& members);

// True when the program is on the PATH.
bool have_program(const char* name);
// Runs a program (found on the PATH) in `folder` with its output thrown
// away; its exit code, or -1 when it could not run.
int run_program(const std::vector<std::string>& argv, const std::string& folder = ".");

// Skips the test when zip or unzip is missing.
#define REQUIRE_ZIP_PEERS()                                                                 \
    do {                                                                                    \
        if (!::zipsup::test::have_program("zip") || !::zipsup::test::have_program("unzip")) \
            GTEST_SKIP() << "zip and unzip are not installed (scripts/setup)";              \
    } while (0)

// The member names of an archive as libzip reads them (archive order).
std::vector<std::string> member_names(const std::string& archive);

// Records the callback calls of the request running now.
struct CallbackLog {
    struct Call {
        int code;
        bool with_request;
        std::string current_file;
        int percent;
    };
    std::vector<Call> calls;
    int stop_at_poll = 0;  // 0: never stop; n: answer 2 to the n-th poll
    int polls = 0;
    int (*inner)(int, ArchiveRequest*) = nullptr;  // called on every poll when set

    static int callback(int code, ArchiveRequest* request);
    static CallbackLog* active;
};

class ZipTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return dir.path() + name; }
    // Writes an archive of `members` under `name` and returns its path.
    std::string archive(const std::string& name, const std::vector<Member>& members);

    ArchiveRequest request(const std::string& archive, const char* files = nullptr,
                           const char* directory = nullptr, DWORD flags = 0);
    // The same with the callback log attached.
    ArchiveRequest logged_request(const std::string& archive, const char* files = nullptr,
                                  const char* directory = nullptr, DWORD flags = 0);

    // The files below a folder of the scratch directory, relative, sorted
    // ("a/b.txt"; folders end in '/').
    std::vector<std::string> tree(const std::string& folder) const;

    TestDir dir;
    std::vector<platform::MessageBoxCall> boxes;
    std::vector<char> listing = std::vector<char>(CX_LISTING_SIZE, '\x7f');
    CallbackLog log;

private:
    platform::MessageBoxBackend old_backend_;
    std::deque<std::string> kept_strings_;
};

}  // namespace zipsup::test
