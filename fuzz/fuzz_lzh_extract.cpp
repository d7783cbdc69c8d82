// LZHList and LZHExtract of arbitrary archive bytes into a scratch folder:
// nothing may be written outside the target folder, nothing but files and
// folders is made, and no temporary file is left. A file size limit turns
// runaway output into a write failure instead of a slow run.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "lhasup32.h"
#include "quiet_run.h"
#include "scratch_folder.h"

namespace {

struct Scratch {
    fuzz::ScratchFolder folder{"fuzz-lzh-extract-"};
    std::string top = folder.path();
    std::string target = top + "target/";

    Scratch() { std::filesystem::create_directories(target); }
};

// The name a member's file has while it is written (where the file system
// has no unnamed files): "." + name + ".zip" + pid + "-" + n.
bool temporary_name(const std::string& name) {
    static const std::string mark = ".zip" + std::to_string(getpid()) + "-";
    return name.size() > 1 && name[0] == '.' && name.find(mark) != std::string::npos;
}

// The archive's listing, to tell members from leftovers.
std::string listing_of(const std::string& archive) {
    std::vector<char> listing(1u << 20, '\0');
    ArchiveRequest request{};
    request.dwSize = sizeof request;
    request.lpstrArchive = archive.c_str();
    request.lpstrListing = listing.data();
    request.dwListingSize = static_cast<DWORD>(listing.size());
    LZHList(&request);
    return listing.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::answer_message_boxes();
    fuzz::bound_written_files();
    const Scratch s;
    const std::string archive = s.folder.write("input.lzh", data, size);
    const std::string listed = listing_of(archive);
    for (DWORD flags : {DWORD{0}, ARF_NOPATHS}) {
        ArchiveRequest request{};
        request.dwSize = sizeof request;
        request.lpstrArchive = archive.c_str();
        request.lpstrDirectory = s.target.c_str();
        request.dwFlags = flags;
        LZHExtract(&request);
    }
    // The scratch top holds the archive and the target folder, nothing else.
    if (fuzz::entries_in(s.top) != 2) __builtin_trap();
    for (const auto& e : std::filesystem::recursive_directory_iterator(s.target)) {
        if (!e.is_regular_file() && !e.is_directory()) __builtin_trap();
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && temporary_name(name) && listed.find(name) == std::string::npos)
            __builtin_trap();
    }
    return 0;
}
