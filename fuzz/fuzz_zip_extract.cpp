// ZIPExtract of arbitrary archive bytes into a scratch folder: nothing may
// be written outside the target folder, nothing but files and folders is
// made, and no temporary file is left. A file size limit turns runaway
// output into a write failure instead of a slow run.
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/msgbox.h"
#include "scratch_folder.h"
#include "zipsup32.h"

namespace {

struct Scratch {
    fuzz::ScratchFolder folder{"fuzz-zip-extract-"};
    std::string top = folder.path();
    std::string archive = top + "input.zip";
    std::string target = top + "target/";

    Scratch() { std::filesystem::create_directories(target); }
};

std::size_t entries_in(const std::string& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = [] {
        platform::set_message_box_backend([](const platform::MessageBoxCall&) { return IDOK; });
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {8u << 20, 8u << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        return true;
    }();
    (void)prepared;
    const Scratch s;
    if (FILE* f = std::fopen(s.archive.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    ArchiveRequest request{};
    request.dwSize = sizeof request;
    request.lpstrArchive = s.archive.c_str();
    request.lpstrDirectory = s.target.c_str();
    ZIPExtract(&request);
    // The scratch top holds the archive and the target folder, nothing else.
    if (entries_in(s.top) != 2) __builtin_trap();
    for (const auto& e : std::filesystem::recursive_directory_iterator(s.target)) {
        if (!e.is_regular_file() && !e.is_directory()) __builtin_trap();
        if (e.path().filename().string().rfind(".", 0) == 0 &&
            e.path().filename().string().find(".zip") != std::string::npos)
            __builtin_trap();  // a temporary file left behind
    }
    return 0;
}
