#pragma once
// The extracting targets' surroundings and checks: a scratch folder of the
// archive and a target folder, a module's extract and list procedures run
// on the archive, and what may be left after extracting arbitrary bytes:
// nothing beside the target folder, nothing but files and folders in it,
// and no temporary file of the module's.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "corax32.h"
#include "scratch_folder.h"

namespace fuzz {

// One of a module's exported procedures.
using Procedure = int (*)(ArchiveRequest*);

// The folder of one input: it holds the archive and the target folder only.
struct ExtractScratch {
    explicit ExtractScratch(const char* prefix) : folder(prefix) {
        std::filesystem::create_directories(target);
    }

    ScratchFolder folder;
    std::string top = folder.path();
    std::string target = top + "target/";
};

// Extracts all members of `archive` into `target` with `extract`.
inline void extract_all(Procedure extract, const std::string& archive, const std::string& target,
                        DWORD flags = 0) {
    ArchiveRequest request{};
    request.dwSize = sizeof request;
    request.lpstrArchive = archive.c_str();
    request.lpstrDirectory = target.c_str();
    request.dwFlags = flags;
    extract(&request);
}

// The archive's listing by `list`, to tell members from leftovers.
inline std::string listing_of(Procedure list, const std::string& archive) {
    std::vector<char> listing(1u << 20, '\0');
    ArchiveRequest request{};
    request.dwSize = sizeof request;
    request.lpstrArchive = archive.c_str();
    request.lpstrListing = listing.data();
    request.dwListingSize = static_cast<DWORD>(listing.size());
    list(&request);
    return listing.data();
}

// The name a module gives a member's file while it writes it (where the
// file system has no unnamed files): "." + name + ".zip" + pid + "-" + n.
inline bool temporary_name(const std::string& name) {
    static const std::string mark = ".zip" + std::to_string(getpid()) + "-";
    return name.size() > 1 && name[0] == '.' && name.find(mark) != std::string::npos;
}

// The scratch top holds the archive and the target folder, nothing else;
// below the target are files and folders only, and no temporary file is
// left, unless a member of the `listed` archive bears that name.
inline void check_extracted(const ExtractScratch& s, const std::string& listed) {
    if (entries_in(s.top) != 2) __builtin_trap();
    for (const auto& e : std::filesystem::recursive_directory_iterator(s.target)) {
        if (!e.is_regular_file() && !e.is_directory()) __builtin_trap();
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && temporary_name(name) && listed.find(name) == std::string::npos)
            __builtin_trap();
    }
}

}  // namespace fuzz
