// ARCAppend of a small file to arbitrary old archive bytes. Whatever the old
// archive holds, the request either succeeds with an archive that lists, or
// fails and leaves the old bytes exactly as they were.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "arcsup32.h"
#include "quiet_run.h"
#include "scratch_folder.h"

namespace {

// The folder of one input: the old archive and a source folder with the
// file to add.
struct Scratch {
    fuzz::ScratchFolder folder{"fuzz-arc-append-"};
    std::string top = folder.path();
    std::string archive = top + "old.arc";
    std::string source = top + "src/";

    Scratch() {
        std::filesystem::create_directories(source);
        std::ofstream(source + "ADDED.TXT") << "a small file that is added to the archive, "
                                               "added to the archive, added again\n";
    }
};

std::vector<char> contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::answer_message_boxes();
    const Scratch s;
    s.folder.write("old.arc", data, size);
    ArchiveRequest request{};
    request.dwSize = sizeof request;
    request.lpstrArchive = s.archive.c_str();
    request.lpstrDirectory = s.source.c_str();
    request.lpstrFiles = "ADDED.TXT";
    const int result = ARCAppend(&request);
    if (result != 0) {
        const std::vector<char> now = contents(s.archive);
        if (now.size() != size || (size && std::memcmp(now.data(), data, size) != 0))
            __builtin_trap();
    } else {
        std::vector<char> listing(CX_LISTING_SIZE, '\0');
        ArchiveRequest list{};
        list.dwSize = sizeof list;
        list.lpstrArchive = s.archive.c_str();
        list.lpstrListing = listing.data();
        if (ARCList(&list) != 0) __builtin_trap();
        if (std::string(listing.data()).find("ADDED.TXT\t") == std::string::npos) __builtin_trap();
    }
    // No temporary archive is left beside the old one.
    if (fuzz::entries_in(s.top) != 2) __builtin_trap();
    return 0;
}
