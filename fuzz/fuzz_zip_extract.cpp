// ZIPExtract of arbitrary archive bytes into a scratch folder: nothing may
// be written outside the target folder, nothing but files and folders is
// made, and no temporary file is left. A file size limit turns runaway
// output into a write failure instead of a slow run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "quiet_run.h"
#include "scratch_folder.h"
#include "zipsup32.h"

namespace {

struct Scratch {
    fuzz::ScratchFolder folder{"fuzz-zip-extract-"};
    std::string top = folder.path();
    std::string target = top + "target/";

    Scratch() { std::filesystem::create_directories(target); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::answer_message_boxes();
    fuzz::bound_written_files();
    const Scratch s;
    const std::string archive = s.folder.write("input.zip", data, size);
    ArchiveRequest request{};
    request.dwSize = sizeof request;
    request.lpstrArchive = archive.c_str();
    request.lpstrDirectory = s.target.c_str();
    ZIPExtract(&request);
    // The scratch top holds the archive and the target folder, nothing else.
    if (fuzz::entries_in(s.top) != 2) __builtin_trap();
    for (const auto& e : std::filesystem::recursive_directory_iterator(s.target)) {
        if (!e.is_regular_file() && !e.is_directory()) __builtin_trap();
        if (e.path().filename().string().rfind(".", 0) == 0 &&
            e.path().filename().string().find(".zip") != std::string::npos)
            __builtin_trap();  // a temporary file left behind
    }
    return 0;
}
