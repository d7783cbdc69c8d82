// ARCExtract of arbitrary archive bytes into a scratch directory: nothing
// may be written outside it, and each output file is bounded (a file size
// limit turns runaway output into a write failure instead of a slow run).
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "arcsup32.h"
#include "platform/msgbox.h"
#include "scratch_folder.h"

namespace {

// The folder of one input: it holds the archive and the target folder only.
struct Scratch {
    fuzz::ScratchFolder folder{"fuzz-arc-extract-"};
    std::string top = folder.path();
    std::string archive = top + "input.arc";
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
    ARCExtract(&request);
    // The scratch top holds the archive and the target folder, nothing else.
    if (entries_in(s.top) != 2) __builtin_trap();
    for (const auto& e : std::filesystem::directory_iterator(s.target))
        if (!e.is_regular_file()) __builtin_trap();
    return 0;
}
