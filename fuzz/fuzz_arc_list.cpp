// ARCList over arbitrary archive bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "arcsup32.h"
#include "quiet_run.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::answer_message_boxes();
    const fuzz::ScratchFolder folder("fuzz-arc-list-");
    const std::string path = folder.write("input.arc", data, size);
    // The buffer is one byte longer than CX_LISTING_SIZE and filled with 0x7f, so that a changed
    // last byte shows a write past the listing.
    std::vector<char> listing(CX_LISTING_SIZE + 1, '\x7f');
    ArchiveRequest request{};
    request.dwSize = sizeof request;
    request.lpstrArchive = path.c_str();
    request.lpstrListing = listing.data();
    const int result = ARCList(&request);
    // The listing stays inside the caller's buffer and is always terminated.
    if (listing[CX_LISTING_SIZE] != '\x7f') __builtin_trap();
    // The terminator is looked for only within the CX_LISTING_SIZE bytes the listing may use.
    if (std::string(listing.data(), CX_LISTING_SIZE).find('\0') == std::string::npos)
        __builtin_trap();
    // A failed listing must leave an empty string.
    if (result != 0 && listing[0] != '\0') __builtin_trap();
    return 0;
}
