// ARCExtract of arbitrary archive bytes into a scratch directory: nothing
// may be written outside it, and each output file is bounded (a file size
// limit turns runaway output into a write failure instead of a slow run).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "arcsup32.h"
#include "quiet_run.h"
#include "scratch_folder.h"

namespace {

// The folder of one input: it holds the archive and the target folder only.
struct Scratch {
    fuzz::ScratchFolder folder{"fuzz-arc-extract-"};
    std::string top = folder.path();
    std::string target = top + "target/";

    Scratch() { std::filesystem::create_directories(target); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::answer_message_boxes();
    fuzz::bound_written_files();
    const Scratch s;
    const std::string archive = s.folder.write("input.arc", data, size);
    ArchiveRequest request{};
    request.dwSize = sizeof request;
    request.lpstrArchive = archive.c_str();
    request.lpstrDirectory = s.target.c_str();
    ARCExtract(&request);
    // The scratch top holds the archive and the target folder, nothing else.
    if (fuzz::entries_in(s.top) != 2) __builtin_trap();
    for (const auto& e : std::filesystem::directory_iterator(s.target))
        if (!e.is_regular_file()) __builtin_trap();
    return 0;
}
