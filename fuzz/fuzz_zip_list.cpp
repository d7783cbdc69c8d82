// ZIPList over arbitrary archive bytes: the listing stays inside the
// caller's buffer, is always terminated, and is empty after a failure.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "quiet_run.h"
#include "scratch_folder.h"
#include "zipsup32.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::answer_message_boxes();
    const fuzz::ScratchFolder folder("fuzz-zip-list-");
    const std::string path = folder.write("input.zip", data, size);
    // A small declared buffer, so that the cut between rows is exercised too.
    constexpr std::size_t capacity = 4096;
    std::vector<char> listing(capacity + 1, '\x7f');
    ArchiveRequest request{};
    request.dwSize = sizeof request;
    request.lpstrArchive = path.c_str();
    request.lpstrListing = listing.data();
    request.dwListingSize = capacity;
    const int result = ZIPList(&request);
    if (listing[capacity] != '\x7f') __builtin_trap();
    const std::string text(listing.data(), capacity);
    const std::size_t end = text.find('\0');
    if (end == std::string::npos) __builtin_trap();
    if (result != 0 && end != 0) __builtin_trap();
    if (request.dwListingNeeded < end + 1) __builtin_trap();
    // Whole rows only: the text is empty or ends with a row's LF.
    if (end != 0 && text[end - 1] != '\n') __builtin_trap();
    return 0;
}
