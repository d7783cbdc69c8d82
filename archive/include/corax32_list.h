#pragma once
// Listing a whole archive, whatever its size.
//
// cx_list_whole calls CxList with a buffer of its own, sized from the
// archive's file size, and lists once more with the size the library asked
// for when the first buffer was too small. Every program of this suite lists
// archives through it.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "corax32.h"

// The first buffer for listing `archive`. Every member takes room in the
// archive as well as in the listing, and a row is rarely longer than twice
// what its member takes in the archive, so twice the file's size nearly
// always holds the whole listing; untouched pages of a large buffer cost no
// memory.
inline std::size_t cx_first_listing_size(const char* archive) {
    constexpr std::size_t kLargestFirst = std::size_t{64} << 20;
    struct stat info {};
    if (!archive || stat(archive, &info) != 0 || info.st_size <= 0) return CX_LISTING_SIZE;
    const auto file_size = static_cast<unsigned long long>(info.st_size);
    return static_cast<std::size_t>(std::clamp<unsigned long long>(2 * file_size + CX_LISTING_SIZE,
                                                                   CX_LISTING_SIZE, kLargestFirst));
}

// Lists the archive of `request` (a full block: dwSize is set to its size)
// into `listing`. Returns CxList's result; on 0 `listing` holds every row.
// lpstrListing and dwListingSize are the helper's own during the call and
// are cleared again before it returns.
inline int cx_list_whole(ArchiveRequest* request, std::string* listing) {
    // A listing that still grew between two attempts gets a few more; past
    // this many the rows that fitted are what the caller gets.
    constexpr int kAttempts = 4;
    constexpr std::size_t kLargest = std::size_t{1} << 30;
    listing->clear();
    request->dwSize = sizeof(ArchiveRequest);
    std::size_t size = cx_first_listing_size(request->lpstrArchive);
    for (int attempt = 1;; ++attempt) {
        std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
        if (!buffer) return CX_OUT_OF_MEMORY;
        request->lpstrListing = buffer.get();
        request->dwListingSize = static_cast<DWORD>(size);
        request->dwListingNeeded = 0;
        const int result = CxList(request);
        request->lpstrListing = nullptr;
        request->dwListingSize = 0;
        if (result != CX_OK) return result;
        const std::size_t needed = request->dwListingNeeded;
        if (needed <= size || attempt == kAttempts || size == kLargest) {
            listing->assign(buffer.get(), strnlen(buffer.get(), size));
            return CX_OK;
        }
        size = std::min(needed + needed / 16, kLargest);
    }
}
